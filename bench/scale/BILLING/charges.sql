-- A million posted in-patient charges (five per admission) and 200,000 out-patient charges.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000)
INSERT INTO tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, UserID)
SELECT printf('%07d', 3000000 + 1 + i % 200000), printf('ICU-%08d', i), 'LB', printf('X%05d', 1 + i % 6000), 1,
       100 + i % 900, strftime('%Y-%m-%d %H:%M:%S.000', '2019-01-01', '+' || (i * 2) || ' minutes'), 'N1001'
FROM n;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000)
INSERT INTO tbBillOPDailyOut (IDNum, RefNum, ChargeSlip, RevenueID, ItemID, Amount, TransDate)
SELECT printf('%07dB', 3000000 + 4 * (1 + i % 50000)), printf('OPD-%08d', i), printf('CS-%08d', i), 'LB',
       printf('X%05d', 1 + i % 6000), 250, strftime('%Y-%m-%d %H:%M:%S.000', '2019-01-01', '+' || (i * 5) || ' minutes')
FROM n;
