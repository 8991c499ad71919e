-- The MRI and women's-centre items typed into the request entry.
INSERT OR IGNORE INTO tbCoOtherRevenue (OtherSectionID, OtherRevenueID, Description, RateA, RateB, RateC, RateD, RateE,
                                        RateF, RateG, RateH, ICURate, HMORate, HMOICURate, Unrestricted) VALUES
    ('MR', 'MRBP', 'MRI Brain Plain', 8500, 9000, 9500, 10200, 11000, 7200, 9600, 8100, 10800, 8100, 10000, '1'),
    ('MR', 'MRBC', 'MRI Brain with Contrast', 12500, 13200, 14000, 15000, 16000, 10600, 14100, 11900, 15800, 11900,
     14800, '0'),
    ('MR', 'MRLS', 'MRI Lumbosacral Spine', 9500, 10000, 10600, 11300, 12100, 8000, 10700, 9000, 11900, 9000, 11100,
     '1'),
    ('MI', 'MMBL', 'Mammography Bilateral', 1800, 1900, 2000, 2150, 2300, 1500, 2000, 1700, 2250, 1700, 2100, '1'),
    ('MI', 'BRUS', 'Breast Ultrasound', 1600, 1700, 1800, 1950, 2100, 1350, 1800, 1500, 2050, 1500, 1900, '1');
