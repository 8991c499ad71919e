INSERT INTO tbInvMaster (ItemID, Description, Unit, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, ICURate,
                         HMORate, HMOICURate, IsPNF) VALUES
    ('MED01', 'Paracetamol 500 mg tablet', 'TAB', 6.50, 7, 7.5, 8, 8.5, 5, 7.25, 6, 8.75, 6, 8, 1),
    ('MED02', 'Ceftriaxone 1 g vial', 'VIAL', 380, 400, 420, 450, 480, 320, 410, 360, 470, 360, 440, 1),
    ('MED03', 'Norepinephrine 4 mg/4 mL ampule', 'AMP', 520, 550, 580, 620, 660, 450, 560, 500, 650, 500, 610, 1),
    ('MED04', 'Meropenem 1 g vial', 'VIAL', 2100, 2250, 2400, 2600, 2800, 1800, 2300, 2000, 2700, 2000, 2550, 0),
    ('MED05', 'Midazolam 15 mg/3 mL ampule', 'AMP', 310, 330, 350, 375, 400, 260, 340, 300, 390, 300, 365, 1),
    ('MED06', 'Albumin 25% 50 mL', 'BOT', 4800, 5000, 5200, 5500, 5800, 4200, 5100, 4600, 5700, 4600, 5400, 0),
    ('CSR01', 'Syringe 10 mL', 'PC', 18, 19, 20, 21, 22, 15, 19.5, 17, 21.5, 17, 20.5, 0),
    ('CSR02', 'Foley catheter Fr 16', 'PC', 145, 150, 160, 170, 180, 120, 155, 140, 175, 140, 165, 0),
    ('CSR03', 'Endotracheal tube 7.5', 'PC', 420, 440, 460, 490, 520, 360, 450, 400, 510, 400, 480, 0),
    ('CSR04', 'Central venous catheter kit', 'KIT', 3900, 4100, 4300, 4600, 4900, 3400, 4200, 3800, 4800, 3800, 4500, 0),
    ('CAPD1', 'CAPD solution 1.5% 2 L (Z-package)', 'BAG', 650, 680, 700, 730, 760, 560, 690, 620, 750, 620, 720, 1);

INSERT INTO tbInvPackage (PackageID, Description, RateA, RateB, RateC, RateD, RateE) VALUES
    ('CVCP', 'Central line insertion package', 1500, 1750, 1999.50, 2250, 2500),
    ('INTP', 'Intubation package', 2800, 3000, 3200, 3400, 3600),
    ('NEGP', 'Package with a return credit', -250, -250, -250, -250, -250);

INSERT INTO tbInvLocation (LocationID, Description, InventoryType) VALUES
    ('MPHARM', 'Main Pharmacy', 'P'),
    ('ICUPH', 'ICU Satellite Pharmacy', 'P'),
    ('CSR', 'Central Supply Room', 'C'),
    ('ICUSTK', 'ICU Stock Room', 'C');

INSERT INTO tbInvStock (LocationID, ItemID, OnHand) VALUES
    ('MPHARM', 'MED01', 5000), ('MPHARM', 'MED02', 300), ('MPHARM', 'MED03', 120), ('MPHARM', 'MED04', 40),
    ('MPHARM', 'MED05', 200), ('MPHARM', 'MED06', 0), ('MPHARM', 'CAPD1', 90),
    ('ICUPH', 'MED01', 400), ('ICUPH', 'MED02', 50), ('ICUPH', 'MED03', 30), ('ICUPH', 'MED05', 25),
    ('CSR', 'CSR01', 2500), ('CSR', 'CSR02', 160), ('CSR', 'CSR03', 45), ('CSR', 'CSR04', 12),
    ('ICUSTK', 'CSR01', 300), ('ICUSTK', 'CSR03', 6);

INSERT INTO tbInvSwitch (IDKey, KeyValue, Remarks) VALUES
    ('89', 1, 'Drug search by admission'),
    ('90', 0, NULL);

INSERT INTO tbInvStockCard (RefNum, IdNum, ItemID, LocationID, Quantity, Amount, CreditMemoNum, TransDate) VALUES
    ('PH-100231', '2612001', 'MED02', 'MPHARM', 2, 900, NULL, DATEADD('day', -2, GETDATE())),
    ('CS-200114', '2612001', 'CSR01', 'CSR', 10, 210, NULL, DATEADD('day', -2, GETDATE())),
    ('PH-100231', '2612001', 'MED02', 'MPHARM', -1, -450, 'CM-000051', DATEADD('day', -1, GETDATE()));
