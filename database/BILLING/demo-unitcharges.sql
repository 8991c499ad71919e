-- The unit's daily charges that the departments processed reach the patients' bills under the request's number:
-- the same stays, days and items as the station's log book (STATION demo-reports.sql), the one request still
-- pending there (2612009's last electrolytes) not yet billed.
WITH stays(n, IDNum, a, b) AS (VALUES
        (1, '2612001', -3, 0), (2, '2612002', -2, 0), (3, '2612003', -9, -1), (4, '2612004', -1, 0),
        (5, '2612005', -4, 0), (6, '2612006', 0, 0), (7, '2612007', -5, 0), (8, '2612008', -6, 0),
        (9, '2612009', -7, 0), (10, '2612010', -2, 0), (11, '2612011', -59, 0), (12, '2612012', -8, 0),
        (13, '2610101', -58, -50), (14, '2610102', -55, -52), (15, '2611103', -41, -33), (16, '2611104', -30, -26),
        (17, '2611105', -25, -19), (18, '2611106', -21, -18), (19, '2611107', -16, -11), (20, '2612108', -12, -10)),
    days(n, IDNum, d, b) AS (SELECT n, IDNum, a, b FROM stays UNION ALL SELECT n, IDNum, d + 1, b FROM days WHERE d < b),
    items(k, RevenueID, ItemID, Quantity, Amount, byDay, m, r) AS (VALUES
        (1, 'IC', 'CVPM', 1, 1550, 0, 1, 0), (2, 'IC', 'MVEN', 1, 3700, 0, 3, 0), (3, 'LB', 'CBC1', 1, 350, 0, 1, 0),
        (4, 'LB', 'ABG1', 1, 1500, 0, 2, 0), (5, 'PI', 'MED02', 2, 940, 0, 2, 1), (6, 'PI', 'MED03', 1, 650, 0, 4, 0),
        (7, 'IO', 'CSR01', 10, 215, 0, 1, 0), (8, 'EQ', 'SYRP', 1, 880, 0, 3, 1), (9, 'EQ', 'HFNC', 1, 3100, 0, 5, 2),
        (10, 'XR', 'CXRP', 1, 1200, 1, 3, 0), (11, 'HS', 'ECG1', 1, 540, 1, 4, 0), (12, 'LB', 'ELEC', 1, 880, 1, 2, 1))
INSERT INTO tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, UserID)
SELECT days.IDNum, 'RQ-26-' || printf('%06d', 300000 + (days.d + 60) * 400 + days.n * 16 + items.k), items.RevenueID,
       items.ItemID, items.Quantity, items.Amount,
       DATEADD('minute', days.d * 1440 - 30 - (days.n * 37 + items.k * 41) % 480, GETDATE()),
       CASE (days.n + items.k) % 3 WHEN 0 THEN 'N1001' WHEN 1 THEN 'N1002' ELSE 'HN2001' END
FROM days JOIN items ON (days.n + items.byDay * days.d) % items.m = items.r
WHERE NOT (days.d = 0 AND items.k = 12 AND days.n = 9);
