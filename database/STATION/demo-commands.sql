INSERT INTO tbICUChargingCodes (RevenueID, ItemName, SortOrder, Clinical) VALUES
    ('IC', 'ICU Services', 1, 0),
    ('LB', 'Laboratory', 2, 1),
    ('XR', 'X-Ray', 3, 1),
    ('US', 'Ultrasound', 4, 1),
    ('CT', 'CT Scan', 5, 1),
    ('HS', 'Heart Station', 6, 1),
    ('OR', 'Operating Room', 7, 0),
    ('MD', 'Doctors'' Fees', 8, 0);

-- 2612005 still owes the bedside television; 2612002's remote-control charge was credited to nothing.
INSERT INTO tbNurseRemoteControlCharges (IDNum, ItemID, Amount, TransDate) VALUES
    ('2612005', 'TV', 350, DATEADD('hour', -8, GETDATE())),
    ('2612002', 'TV', 0, DATEADD('hour', -8, GETDATE()));

-- 2612013's laboratory and x-ray exams are done and their results not yet released; 2612001's chest film is read.
INSERT INTO tbNurseCommunicationFile (RequestNum, IDNum, RevenueID, ItemID, StationID, RecordStatus, RequestDate,
                                      RequestBy, ProcessBy, ProcessDate) VALUES
    ('RQ-26-000530', '2612013', 'LB', 'CBC1', 'ICU', 'X', DATEADD('hour', -20, GETDATE()), 'N1002', 'LAB01',
     DATEADD('hour', -18, GETDATE())),
    ('RQ-26-000531', '2612013', 'XR', 'CXR1', 'ICU', 'X', DATEADD('hour', -20, GETDATE()), 'N1002', 'XRAY01',
     DATEADD('hour', -19, GETDATE()));
INSERT INTO tbNurseResultRelease (RequestNum, ReleaseDate, ReleasedBy) VALUES
    ('RQ-26-000488', DATEADD('hour', -30, GETDATE()), 'RAD01');
