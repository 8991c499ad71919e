-- A year of laboratory results for the hospital: 300,000 test results over the admissions; and the long stay 3123457
-- with 30 days of intensive-care work-ups, 100 test results a day in four sections (3,000 in all), the last day's
-- four panels of 10 tests charged on the slip CS-BENCH-40.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300000)
INSERT INTO tbLabResults (IDNum, RequestNum, SectionID, ExamName, Seq, TestName, Result, Unit, NormalValues, Flag,
                          Specimen, ResultDate, MedTech, Pathologist)
SELECT printf('%07d', 3000000 + (i * 7919) % 200000), printf('LS-%08d', i / 10), 'CH', 'Blood Chemistry', i % 10,
       'Test ' || (i % 10), printf('%d.%d', 3 + i % 5, i % 10), 'mmol/L', '3.5 - 5.1', CASE WHEN i % 7 = 0 THEN 'H' END,
       'Serum', strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-' || (i * 157 % 525600) || ' minutes'),
       'Ana Cruz, RMT', 'Jaime Ong, MD'
FROM n;

WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 2999)
INSERT INTO tbLabResults (IDNum, RequestNum, SectionID, ExamName, Seq, TestName, Result, Unit, NormalValues, Flag,
                          Specimen, ResultDate, MedTech, Pathologist)
SELECT '3123457', printf('LL-%05d', i / 10), substr('CHHEISMS', 1 + 2 * ((i / 10) % 4), 2),
       'Panel ' || ((i / 10) % 4), i % 10, 'Test ' || ((i / 10) % 4) || '-' || (i % 10),
       printf('%d.%d', 3 + i % 5, i % 10), 'mmol/L', '3.5 - 5.1', CASE WHEN i % 7 = 0 THEN 'H' END, 'Serum',
       strftime('%Y-%m-%d %H:%M:%S', 'now', 'localtime', '-' || (29 - i / 100) || ' days', '-' || ((i / 40) % 3 * 6) || ' hours'),
       'Ana Cruz, RMT', 'Jaime Ong, MD'
FROM n;

INSERT INTO TBLABLOGBOOK (RequestNum, IDNum, PrintedByStation)
SELECT DISTINCT RequestNum, IDNum, NULL FROM tbLabResults WHERE IDNum = '3123457';
