UPDATE tbInvMaster SET SellingPrice = RateA, AverageCost = ROUND(RateA * 0.7, 2);
INSERT INTO tbInvMaster (ItemID, Description, Unit, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, ICURate,
                         HMORate, HMOICURate, IsPNF, SellingPrice, AverageCost, Inactive) VALUES
    ('MED99', 'Ranitidine 50 mg ampule (withdrawn)', 'AMP', 45, 47, 49, 51, 53, 40, 48, 43, 52, 43, 50, 1, 45, 30, 1);
INSERT INTO tbInvStock (LocationID, ItemID, OnHand) VALUES ('MPHARM', 'MED99', 10);
INSERT INTO tbInvCompanyPrice (ItemID, LocationID, CompanyPrice) VALUES
    ('MED02', 'MPHARM', 350),
    ('CSR01', 'CSR', 16);
INSERT INTO tbCSROxygen (ItemID, TankNum, TransDate, InitialR, LastR) VALUES
    ('OXTK', 'T-101', DATEADD('day', -2, GETDATE()), 2200, 2000),
    ('OXTK', 'T-101', DATEADD('day', -1, GETDATE()), 2000, 1850),
    ('OXTK', 'T-102', DATEADD('day', -1, GETDATE()), 1500, 0);
