INSERT INTO tbCoOtherRevenue (OtherSectionID, OtherRevenueID, Description, RateA, RateB, RateC, RateD, RateE, RateF,
                              RateG, RateH, ICURate, HMORate, HMOICURate, FixRate, IsOpenCLose) VALUES
    ('OX', 'OXPI', 'Oxygen pipe-in per hour', 85, 90, 95, 100, 105, 75, 92, 80, 98, 80, 96, 'Y', '1');
