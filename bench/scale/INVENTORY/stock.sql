-- 10,000 more items (20,000 in all), each with its selling price and average cost, stocked in every location.
WITH RECURSIVE n(i) AS (SELECT 10001 UNION ALL SELECT i + 1 FROM n WHERE i < 20000)
INSERT INTO tbInvMaster (ItemID, Description, Unit, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, ICURate, HMORate,
                         HMOICURate, IsPNF)
SELECT printf('ITM%05d', i), 'Item ' || i, 'PC', 10 + i, 11 + i, 12 + i, 13 + i, 14 + i, 9 + i, 11.5 + i, 9.5 + i, 15 + i,
       9.5 + i, 14.5 + i, i % 3 = 0
FROM n;

WITH RECURSIVE n(i) AS (SELECT 10001 UNION ALL SELECT i + 1 FROM n WHERE i < 20000)
INSERT INTO tbInvStock (LocationID, ItemID, OnHand)
SELECT l.LocationID, printf('ITM%05d', i), i % 500 FROM n JOIN tbInvLocation l;

UPDATE tbInvMaster SET SellingPrice = RateA, AverageCost = ROUND(RateA * 0.7, 2) WHERE SellingPrice IS NULL;
