-- The MRI and women's-centre items typed into the request entry, and prices of the other departments' exams the
-- rate master does not hold yet.
INSERT OR IGNORE INTO tbCoOtherRevenue (OtherSectionID, OtherRevenueID, Description, RateA, RateB, RateC, RateD, RateE,
                                        RateF, RateG, RateH, ICURate, HMORate, HMOICURate, Unrestricted) VALUES
    ('MR', 'MRBP', 'MRI Brain Plain', 8500, 9000, 9500, 10200, 11000, 7200, 9600, 8100, 10800, 8100, 10000, '1'),
    ('MR', 'MRBC', 'MRI Brain with Contrast', 12500, 13200, 14000, 15000, 16000, 10600, 14100, 11900, 15800, 11900,
     14800, '0'),
    ('MR', 'MRLS', 'MRI Lumbosacral Spine', 9500, 10000, 10600, 11300, 12100, 8000, 10700, 9000, 11900, 9000, 11100,
     '1'),
    ('MI', 'MMBL', 'Mammography Bilateral', 1800, 1900, 2000, 2150, 2300, 1500, 2000, 1700, 2250, 1700, 2100, '1'),
    ('MI', 'BRUS', 'Breast Ultrasound', 1600, 1700, 1800, 1950, 2100, 1350, 1800, 1500, 2050, 1500, 1900, '1'),
    ('CT', 'CTCA', 'CT Scan Chest with Contrast', 7500, 8000, 8500, 9100, 9800, 6300, 8600, 7100, 9500, 7100, 8900, NULL),
    ('PT', 'CPT1', 'Chest Physiotherapy', 350, 370, 390, 420, 450, 290, 395, 330, 440, 330, 410, NULL),
    ('PA', 'NEB1', 'Nebulization', 180, 190, 200, 215, 230, 150, 205, 170, 225, 170, 210, NULL),
    ('NU', 'BSCN', 'Bone Scan', 9000, 9500, 10000, 10700, 11500, 7600, 10100, 8500, 11200, 8500, 10500, NULL);
