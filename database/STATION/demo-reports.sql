-- The unit's last two months for its reports: the station's posted charges day by day and the laboratory's
-- early-morning pick-ups.

-- Each stay's daily charges posted by the unit: monitors and supplies every day, the rest by the patient's needs.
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
INSERT INTO tbNurseLogBook (IDNum, RequestNum, RevenueID, ItemID, Quantity, Amount, RecordStatus, StationID, UserID,
                            TransDate)
SELECT days.IDNum, 'RQ-26-' || printf('%06d', 300000 + (days.d + 60) * 400 + days.n * 16 + items.k), items.RevenueID,
       items.ItemID, items.Quantity, items.Amount, CASE WHEN days.d = 0 AND items.k = 12 AND days.n = 9 THEN '' ELSE 'X' END, 'ICU',
       CASE (days.n + items.k) % 3 WHEN 0 THEN 'N1001' WHEN 1 THEN 'N1002' ELSE 'HN2001' END,
       DATEADD('minute', days.d * 1440 - 30 - (days.n * 37 + items.k * 41) % 480, GETDATE())
FROM days JOIN items ON (days.n + items.byDay * days.d) % items.m = items.r;

-- Laboratory requests collected on the early-morning round (before six o'clock).
WITH picks(k, IDNum, d, ItemID, RecordStatus) AS (VALUES
        (1, '2612001', -2, 'CBC1', 'X'), (2, '2612001', -1, 'ELEC', 'X'), (3, '2612002', -1, 'CBC1', 'X'),
        (4, '2612005', -3, 'ABG1', 'X'), (5, '2612005', -1, 'TROP', 'X'), (6, '2612008', -5, 'ELEC', 'X'),
        (7, '2612008', -2, 'ELEC', 'X'), (8, '2612009', -6, 'TROP', 'X'), (9, '2612011', -4, 'CBC1', 'X'),
        (10, '2612012', -7, 'ELEC', 'X'), (11, '2612004', 0, 'CBC1', 'P'), (12, '2612006', 0, 'ELEC', 'P'),
        (13, '2612007', 0, 'ABG1', 'P'), (14, '2612007', -1, 'CBC1', 'R'))
INSERT INTO tbNurseCommunicationFile (RequestNum, IDNum, RevenueID, ItemID, StationID, RecordStatus, RequestDate,
                                      RequestBy, RevokeBy, RevokeDate, ProcessBy, ProcessDate)
SELECT 'RQ-26-AM' || printf('%04d', k), IDNum, 'LB', ItemID, 'ICU', RecordStatus,
       substr(DATEADD('day', d, GETDATE()), 1, 10) || ' 05:' || printf('%02d', k * 4) || ':00.000',
       CASE k % 2 WHEN 0 THEN 'N1001' ELSE 'N1002' END, CASE WHEN RecordStatus = 'R' THEN 'HN2001' END,
       CASE WHEN RecordStatus = 'R' THEN substr(DATEADD('day', d, GETDATE()), 1, 10) || ' 05:50:00.000' END,
       CASE WHEN RecordStatus = 'X' THEN 'LAB01' END,
       CASE WHEN RecordStatus = 'X' THEN substr(DATEADD('day', d, GETDATE()), 1, 10) || ' 07:15:00.000' END
FROM picks;

INSERT INTO tbNurseCommunicationFile (RequestNum, IDNum, RevenueID, ItemID, StationID, RecordStatus, RequestDate, RequestBy,
                                      RevokeBy, RevokeDate, ProcessBy, ProcessDate) VALUES
    ('RQ-26-000520', '2612001', 'HS', 'ECG1', 'ICU', 'P', DATEADD('hour', -1, GETDATE()), 'N1001', NULL, NULL, NULL, NULL),
    ('RQ-26-000476', '2612001', 'HS', '2DEC', 'ICU', 'X', DATEADD('day', -2, GETDATE()), 'N1001', NULL, NULL, 'HS01',
     DATEADD('hour', -30, GETDATE())),
    ('RQ-26-000481', '2612001', 'LB', 'TROP', 'ICU', 'X', DATEADD('day', -3, GETDATE()), 'N1002', NULL, NULL, 'LAB01',
     DATEADD('hour', -70, GETDATE()));
