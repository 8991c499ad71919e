-- The stores the unit requests from: the pharmacy (20) and central supply (21). Their items carry the pharmacy's
-- numeric codes; the older coded items are kept there too, found by name.
INSERT INTO tbInvLocation (LocationID, Description, InventoryType) VALUES
    ('20', 'Pharmacy', 'P'),
    ('21', 'Central Supply', 'C');

INSERT INTO tbInvClassification (ClassificationID, ClassificationName) VALUES
    ('AN', 'ANALGESIC'), ('AB', 'ANTIBIOTIC'), ('AC', 'ANTICOAGULANT'), ('DI', 'DIURETIC'), ('PP', 'PROTON PUMP INHIBITOR');
INSERT INTO tbInvGeneric (GenericID, GenericName, ClassificationID) VALUES
    ('90001', 'PARACETAMOL', 'AN'),
    ('90002', 'CEFTRIAXONE', 'AB'),
    ('90003', 'HEPARIN', 'AC'),
    ('90004', 'FUROSEMIDE', 'DI'),
    ('90005', 'OMEPRAZOLE', 'PP');

INSERT INTO tbInvMaster (ItemID, Description, Unit, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, ICURate,
                         HMORate, HMOICURate, IsPNF, SellingPrice, AverageCost, Inactive, HighAlert, Refrigerated,
                         Unrestricted) VALUES
    ('10011', 'Omeprazole 40 mg vial', 'VIAL', 285, 290, 300, 310, 320, 260, 295, 280, 315, 280, 305, 1, 285, 190, 0, 0, 0, 1),
    ('10012', 'Heparin 5,000 IU/mL vial', 'VIAL', 420, 430, 445, 460, 475, 380, 440, 410, 470, 410, 455, 1, 420, 300, 0, 1, 0, 1),
    ('10013', 'Insulin regular 100 IU/mL vial', 'VIAL', 690, 700, 720, 740, 760, 620, 710, 680, 750, 680, 730, 1, 690, 500, 0, 1, 1, 1),
    ('10014', 'Furosemide 20 mg/2 mL ampule', 'AMP', 38.50, 40, 42, 44, 46, 33, 41, 37, 45, 37, 43, 1, 38.50, 25, 0, 0, 0, 1),
    ('10015', 'Potassium chloride 40 mEq/20 mL vial', 'VIAL', 145, 150, 155, 160, 165, 130, 152, 140, 162, 140, 158, 1, 145, 95, 0, 1, 0, 1),
    ('10016', 'Vancomycin 500 mg vial', 'VIAL', 980, 1000, 1040, 1080, 1120, 880, 1020, 950, 1100, 950, 1060, 0, 980, 700, 0, 0, 1, 0),
    ('10017', 'Amiodarone 150 mg/3 mL ampule', 'AMP', 320, 330, 340, 350, 360, 290, 335, 310, 355, 310, 345, 1, 320, 220, 0, 1, 0, 1),
    ('10018', 'Dopamine 200 mg/5 mL ampule (withdrawn)', 'AMP', 160, 165, 170, 175, 180, 140, 168, 155, 178, 155, 172, 1, 160, 110, 1, 0, 0, 1),
    ('20011', 'Gauze pad 4 x 4 sterile', 'PC', 12, 12.5, 13, 13.5, 14, 10, 12.75, 11.5, 13.75, 11.5, 13.25, 0, 12, 8, 0, 0, 0, 1),
    ('20012', 'IV cannula G20', 'PC', 95, 98, 102, 106, 110, 85, 100, 92, 108, 92, 104, 0, 95, 60, 0, 0, 0, 1),
    ('20013', 'Urine bag 2 L', 'PC', 75, 78, 80, 83, 86, 66, 79, 72, 84, 72, 81, 0, 75, 48, 0, 0, 0, 1);
UPDATE tbInvMaster SET Unrestricted = 1 WHERE Unrestricted IS NULL;

INSERT INTO tbInvStock (LocationID, ItemID, OnHand) VALUES
    ('20', '10011', 240), ('20', '10012', 60), ('20', '10013', 18), ('20', '10014', 500), ('20', '10015', 35),
    ('20', '10016', 24), ('20', '10017', 0), ('20', '10018', 12),
    ('20', 'MED01', 3000), ('20', 'MED02', 150), ('20', 'MED03', 80), ('20', 'MED04', 20), ('20', 'MED05', 90),
    ('21', '20011', 4000), ('21', '20012', 600), ('21', '20013', 250),
    ('21', 'CSR01', 1800), ('21', 'CSR02', 90), ('21', 'CSR03', 30), ('21', 'CSR04', 8);
INSERT INTO tbInvCompanyPrice (ItemID, LocationID, CompanyPrice) VALUES
    ('10016', '20', 900);

UPDATE tbInvMaster SET Route = 'IV' WHERE ItemID IN ('10011', '10012', '10013', '10014', '10015', '10016', '10017', 'MED02',
                                                     'MED03', 'MED04', 'MED05', 'MED06');
UPDATE tbInvMaster SET Route = 'SC' WHERE ItemID = '10012';
UPDATE tbInvMaster SET Route = 'PO' WHERE ItemID = 'MED01';

UPDATE tbInvMaster SET GenericID = '90001' WHERE ItemID = 'MED01';
UPDATE tbInvMaster SET GenericID = '90002' WHERE ItemID = 'MED02';
UPDATE tbInvMaster SET GenericID = '90003' WHERE ItemID = '10012';
UPDATE tbInvMaster SET GenericID = '90004' WHERE ItemID = '10014';
UPDATE tbInvMaster SET GenericID = '90005' WHERE ItemID = '10011';
