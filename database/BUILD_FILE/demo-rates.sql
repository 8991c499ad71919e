INSERT INTO tbCoRoomClass (RoomClassID, Description, RoomRate) VALUES
    ('A', 'Ward', 1200), ('B', 'Semi-private', 2500), ('C', 'Private', 3800),
    ('D', 'ICU bay', 6500), ('E', 'ICU isolation', 8200);

INSERT INTO tbCoRoom (RoomID, StationID, RoomClassID, Description, Status) VALUES
    ('ICU-01', 'ICU', 'D', 'ICU Bed 1', 'O'), ('ICU-02', 'ICU', 'D', 'ICU Bed 2', 'O'),
    ('ICU-03', 'ICU', 'D', 'ICU Bed 3', 'V'), ('ICU-04', 'ICU', 'D', 'ICU Bed 4', 'O'),
    ('ICU-05', 'ICU', 'E', 'ICU Isolation 5', 'O'), ('ICU-06', 'ICU', 'E', 'ICU Isolation 6', 'O'),
    ('ICU-07', 'ICU', 'D', 'ICU Bed 7', 'O'), ('ICU-08', 'ICU', 'D', 'ICU Bed 8', 'O'),
    ('ICU-09', 'ICU', 'D', 'ICU Bed 9', 'O'), ('ICU-10', 'ICU', 'D', 'ICU Bed 10', 'O'),
    ('ICU-11', 'ICU', 'E', 'ICU Isolation 11', 'O'), ('ICU-12', 'ICU', 'D', 'ICU Bed 12', 'O'),
    ('ICU-13', 'ICU', 'D', 'ICU Bed 13', 'O'), ('ICU-14', 'ICU', 'D', 'ICU Bed 14', 'O'),
    ('ICU-15', 'ICU', 'D', 'ICU Bed 15', 'V'),
    ('201', '2F', 'B', 'Semi-private 201', 'V'), ('305', '3F', 'C', 'Private 305', 'V');

INSERT INTO tbCoCompany (AccountNum, Company, Class) VALUES
    ('C-MAXI', 'MAXICARE HEALTHCARE CORP.', 'P'),
    ('C-SMDC', 'SM DEVELOPMENT CORP.', 'C'),
    ('C-PLDT', 'PHILIPPINE LONG DISTANCE TELEPHONE CO.', 'C');

INSERT INTO tbCoRevenueCode (RevenueID, Description, LocationID, StockCardRevenueID) VALUES
    ('LB', 'Laboratory', NULL, NULL),
    ('XR', 'X-Ray', NULL, NULL),
    ('US', 'Ultrasound', NULL, NULL),
    ('CT', 'CT Scan', NULL, NULL),
    ('HS', 'Heart Station', NULL, NULL),
    ('IC', 'ICU Services', NULL, NULL),
    ('PH', 'Pharmacy', 'MPHARM', 'PH'),
    ('PI', 'ICU Pharmacy', 'ICUPH', 'PH'),
    ('CS', 'Central Supply', 'CSR', 'CS'),
    ('PC', 'Pharmacy Returns', NULL, NULL),
    ('CC', 'Central Supply Returns', NULL, NULL),
    ('OR', 'Operating Room', '', NULL),
    ('DT', 'Dietary', NULL, NULL),
    ('MD', 'Doctors'' Fees', NULL, NULL);

INSERT INTO tbCoOtherRevenue (OtherSectionID, OtherRevenueID, Description, RateA, RateB, RateC, RateD, RateE, RateF, RateG,
                              RateH, ICURate, HMORate, HMOICURate) VALUES
    ('LB', 'CBC1', 'Complete Blood Count', 250, 275, 300, 330, 360, 200, 290, 240, 350, 240, 320),
    ('LB', 'ABG1', 'Arterial Blood Gas', 1100, 1200, 1300, 1450, 1600, 900, 1250, 1050, 1500, 1050, 1400),
    ('LB', 'ELEC', 'Serum Electrolytes (Na, K, Cl)', 650, 700, 760, 830, 900, 520, 720, 620, 880, 620, 800),
    ('LB', 'TROP', 'Troponin I', 1800, 1950, 2100, 2300, 2500, 1500, 2000, 1700, 2400, 1700, 2200),
    ('XR', 'CXR1', 'Chest X-Ray PA', 450, 500, 550, 600, 650, 380, 520, 430, 620, 430, 580),
    ('XR', 'CXRP', 'Chest X-Ray Portable', 900, 980, 1060, 1150, 1250, 760, 1000, 850, 1200, 850, 1100),
    ('US', 'UWAB', 'Ultrasound Whole Abdomen', 2200, 2400, 2600, 2850, 3100, 1850, 2500, 2100, 3000, 2100, 2800),
    ('CT', 'CTHP', 'CT Scan Head Plain', 4500, 4800, 5200, 5700, 6200, 3800, 5000, 4300, 6000, 4300, 5600),
    ('HS', 'ECG1', '12-Lead ECG', 400, 440, 480, 520, 560, 320, 460, 380, 540, 380, 500),
    ('HS', '2DEC', '2D Echo with Doppler', 3500, 3800, 4100, 4500, 4900, 2900, 3900, 3300, 4700, 3300, 4400),
    ('IC', 'MVEN', 'Mechanical Ventilator per day', 3000, 3200, 3400, 3600, 3800, 2500, 3300, 2900, 3700, 2900, 3500),
    ('IC', 'CVPM', 'Cardiac Monitor per day', 1200, 1300, 1400, 1500, 1600, 1000, 1350, 1150, 1550, 1150, 1450),
    ('IC', 'INFP', 'Infusion Pump per day', 800, 850, 900, 950, 1000, 650, 880, 760, 980, 760, 940),
    ('DT', 'DIET', 'Therapeutic diet per day', 600, 650, 700, 750, 800, 500, 680, 580, 780, 580, 740);

INSERT INTO tbExecPackageCode (PackageID, Description) VALUES
    ('EXP01', ' Executive Check-Up Gold');

INSERT INTO tbCoAdmPackage (PackageID, Package) VALUES
    ('EXP01', 'Executive Gold Admission'),
    ('PKG-CABG', 'Coronary Bypass Package'),
    ('PKG-DIAL', 'Hemodialysis Session Package');

INSERT INTO tbICDDiagMain (Code, Description) VALUES
    ('I21.9', 'Acute myocardial infarction, unspecified'),
    ('J18.9', 'Pneumonia, unspecified organism'),
    ('K25.4', 'Gastric ulcer, chronic or unspecified with haemorrhage'),
    ('I63.9', 'Cerebral infarction, unspecified'),
    ('A15.0', 'Tuberculosis of lung'),
    ('N18.5', 'Chronic kidney disease, stage 5');

INSERT INTO tbPatientProblem (PPCode, Description, AllowSeparateClaim) VALUES
    ('PP01', 'Pressure ulcer, sacral', '0'),
    ('PP02', 'Hospital-acquired pneumonia', '1'),
    ('PP03', 'Delirium', '0'),
    ('PP04', 'Deep vein thrombosis', '1');

INSERT INTO tbCoDoctorBill (DoctorID, Status, Amount) VALUES
    ('103', 1, 5000),
    ('105', 0, 4000),
    ('106', 1, 0),
    ('112', 1, 8000);

INSERT INTO tbCoDoctorRate (DoctorID, RateClass, Amount) VALUES
    ('101', 'A', 1500), ('101', 'B', 2000), ('101', 'D', 3500), ('101', 'E', 4000),
    ('102', 'D', 3000), ('104', 'A', 1200), ('104', 'B', 1800), ('104', 'D', 3000);
