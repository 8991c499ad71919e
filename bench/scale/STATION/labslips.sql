-- The long stay's 300 laboratory requests in the log book, each on a charge slip of its own but the last four,
-- charged together on CS-BENCH-40 (40 test results).
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 299)
INSERT INTO tbNurseLogBook (IDNum, RequestNum, RevenueID, ItemID, RecordStatus, ReferenceNum)
SELECT '3123457', printf('LL-%05d', i), 'LB', 'CH01', 'X',
       CASE WHEN i >= 296 THEN 'CS-BENCH-40' ELSE printf('CS-LL-%05d', i) END
FROM n;
