-- 10,000 medicines and supplies, their stock in four locations and 500,000 stock-card lines.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000)
INSERT INTO tbInvMaster (ItemID, Description, Unit, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, ICURate, HMORate,
                         HMOICURate, IsPNF)
SELECT printf('ITM%05d', i), 'Item ' || i, 'PC', 10 + i, 11 + i, 12 + i, 13 + i, 14 + i, 9 + i, 11.5 + i, 9.5 + i, 15 + i,
       9.5 + i, 14.5 + i, i % 3 = 0
FROM n;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500000)
INSERT INTO tbInvStockCard (RefNum, IdNum, ItemID, LocationID, Quantity, Amount, CreditMemoNum, TransDate)
SELECT printf('PH-%07d', i), printf('%07d', 3000000 + i % 200000), printf('ITM%05d', 1 + i % 10000), 'MPHARM', 1 + i % 5,
       (1 + i % 5) * 25, CASE WHEN i % 20 = 0 THEN printf('CM-%07d', i) END,
       strftime('%Y-%m-%d %H:%M:%S.000', '2019-01-01', '+' || (i * 3) || ' minutes')
FROM n;

-- The stock as counted after those lines: the inventory moves it from each card line it is given from now on.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000)
INSERT INTO tbInvStock (LocationID, ItemID, OnHand)
SELECT l.LocationID, printf('ITM%05d', i), i % 500 FROM n JOIN tbInvLocation l;
