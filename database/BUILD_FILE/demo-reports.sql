-- The unit's equipment charges and its own stock locations.
INSERT INTO tbCoRevenueCode (RevenueID, Description, LocationID, StockCardRevenueID) VALUES
    ('EQ', 'Equipment', NULL, NULL),
    ('IM', 'ICU Medicines', 'ICUPH', 'PH'),
    ('IO', 'ICU Supplies', 'ICUSTK', 'CS');
UPDATE tbCoRevenueCode SET Recordstatus = 'A', ICUActive = CASE WHEN RevenueID IN ('IC', 'PI', 'IM', 'IO') THEN 'Y' ELSE 'N' END;

INSERT INTO tbCoOtherRevenue (OtherSectionID, OtherRevenueID, Description, RateA, RateB, RateC, RateD, RateE, RateF, RateG,
                              RateH, ICURate, HMORate, HMOICURate) VALUES
    ('EQ', 'DEFB', 'Defibrillator use', 1500, 1600, 1700, 1800, 1900, 1300, 1650, 1450, 1850, 1450, 1750),
    ('EQ', 'SYRP', 'Syringe pump per day', 700, 750, 800, 850, 900, 600, 780, 680, 880, 680, 840),
    ('EQ', 'HFNC', 'High-flow nasal cannula per day', 2500, 2650, 2800, 3000, 3200, 2100, 2750, 2400, 3100, 2400, 2950),
    ('EQ', 'PCMP', 'Pneumatic compression device per day', 900, 950, 1000, 1060, 1120, 760, 980, 870, 1100, 870, 1050);
