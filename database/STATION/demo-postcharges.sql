INSERT INTO tbICUChargingCodes (RevenueID, ItemName, SortOrder, Clinical) VALUES
    ('PH', 'Pharmacy', 9, 0),
    ('CS', 'Central Supply', 10, 0),
    ('OX', 'Oxygen', 11, 0),
    ('IE', 'ICU Equipment and Procedures', 12, 0);
UPDATE tbICUChargingCodes SET SortOrder = 20 WHERE RevenueID = 'MD';

INSERT INTO tbCoMarkUp (AdmissionTypeID, Markup) VALUES ('9', 20);

-- Santos' earlier postings: one revoked.
INSERT INTO tbNurseCharges (HospNum, IDNum, StationCode, RevenueID, ItemID, Description, Quantity, Amount, ChargeSlip,
                            TransDate, UserID, LocationID, PackageID) VALUES
    ('00100001', '2612001', 'ICU', 'PH', 'MED02', 'Ceftriaxone 1 g vial', 2, 760, 'IC0000101',
     DATEADD('day', -2, GETDATE()), 'N1001', 'MPHARM', NULL),
    ('00100001', '2612001', 'ICU', 'IC', 'MVEN', 'Mechanical Ventilator per day', 1, 3000, 'IC0000102',
     DATEADD('day', -1, GETDATE()), 'N1001', NULL, NULL),
    ('00100001', '2612001', 'ICU', 'CS', 'CSR01', 'Syringe 10 mL', -5, -90, 'IC0000103',
     DATEADD('hour', -5, GETDATE()), 'N1001', 'CSR', NULL);
