-- The unit's intensive-care packages.
INSERT INTO tbCoAdmPackage (PackageID, Package, Gross, PackageKind) VALUES
    ('ICU-SEP', 'ICU Sepsis Bundle, first 24 hours', 9850, 4),
    ('ICU-VENT', 'ICU Ventilator Start-up', 6420, 4),
    ('ICU-CVC', 'ICU Central Line Insertion', 5170, 4);
UPDATE tbCoAdmPackage SET PackageKind = 1 WHERE PackageKind IS NULL;

INSERT INTO tbCoAdmPackageItem (PackageID, LineNo, ItemID, RevenueID, Description, Quantity, Amount, LocationID,
                                DosageID) VALUES
    ('ICU-SEP', 1, 'CBC1', 'LB', 'Complete Blood Count', 1, 330, NULL, NULL),
    ('ICU-SEP', 2, 'LACT', 'LB', 'Serum Lactate', 2, 1300, NULL, NULL),
    ('ICU-SEP', 3, 'BLDC', 'LB', 'Blood Culture and Sensitivity', 2, 2400, NULL, NULL),
    ('ICU-SEP', 4, 'MED02', 'PH', 'Ceftriaxone 1 g vial', 2, 840, 'MPHARM', 'BID'),
    ('ICU-SEP', 5, 'MED03', 'PH', 'Norepinephrine 4 mg/4 mL ampule', 3, 1740, 'MPHARM', 'Q6'),
    ('ICU-SEP', 6, 'MED06', 'PH', 'Albumin 25% 50 mL', 1, 3200, 'MPHARM', 'OD'),
    ('ICU-SEP', 7, 'CSR01', 'CS', 'Syringe 10 mL', 2, 40, 'CSR', NULL),
    ('ICU-VENT', 1, 'ABG1', 'LB', 'Arterial Blood Gas', 1, 1450, NULL, NULL),
    ('ICU-VENT', 2, 'CSR03', 'CS', 'Endotracheal tube 7.5', 1, 460, 'CSR', NULL),
    ('ICU-VENT', 3, 'MED05', 'PH', 'Midazolam 15 mg/3 mL ampule', 4, 1400, 'MPHARM', 'Q6'),
    ('ICU-VENT', 4, 'ELEC', 'LB', 'Serum Electrolytes', 1, 910, NULL, NULL),
    ('ICU-VENT', 5, 'CXR1', 'XR', 'Chest X-ray Portable', 1, 2200, NULL, NULL),
    ('ICU-CVC', 1, 'CSR04', 'CS', 'Central venous catheter kit', 1, 4300, 'CSR', NULL),
    ('ICU-CVC', 2, 'CSR01', 'CS', 'Syringe 10 mL', 3, 60, 'CSR', NULL),
    ('ICU-CVC', 3, 'CXR1', 'XR', 'Chest X-ray Portable', 1, 810, NULL, NULL);
