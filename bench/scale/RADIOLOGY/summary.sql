-- The clinical summary's stay 3123459: twenty x-ray, twenty ultrasound and twenty CT-scan results over its thirty
-- days, every fifth reading saved as rich text.
CREATE TEMP TABLE summary_reading (n INTEGER PRIMARY KEY, body TEXT);
INSERT INTO summary_reading VALUES
    (0, '{\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}}\f0\fs20{\b FINDINGS:}\par Hazy densities in both lower lung fields.\par\par{\b IMPRESSION:}\par Bilateral pneumonia.\par}'),
    (1, 'Hazy densities in both lower lung fields. IMPRESSION: Bilateral pneumonia.'),
    (2, 'Interval decrease of the densities. Tubes and lines in place. IMPRESSION: Improving.'),
    (3, 'No significant interval change from the previous study.'),
    (4, 'Both lung fields are clear. IMPRESSION: Resolved pneumonia.');

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20)
INSERT INTO tbXRResult (RequestNum, IDNum, ExamName, TransDate, ResultDate, RadCode, XrayNum,
                        ControlNum, Interpretation)
SELECT printf('XM-%04d', i), '3123459', 'Chest X-ray Portable',
       strftime('%Y-%m-%d %H:%M:%S.000', '2019-01-01', '+' || (123459 * 11 + i * 2100) || ' minutes'),
       strftime('%Y-%m-%d %H:%M:%S.000', '2019-01-01', '+' || (123459 * 11 + i * 2100 + 90) || ' minutes'),
       'R01', printf('F-M%04d', i), printf('C-M%04d', i), (SELECT body FROM summary_reading WHERE n = i % 5)
FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20)
INSERT INTO tbUlResult (RequestNum, IDNum, ExamName, TransDate, ResultDate, RadCode, XrayNum,
                        ControlNum, Interpretation)
SELECT printf('UM-%04d', i), '3123459', 'Whole Abdomen Ultrasound',
       strftime('%Y-%m-%d %H:%M:%S.000', '2019-01-01', '+' || (123459 * 11 + i * 2100 + 30) || ' minutes'),
       strftime('%Y-%m-%d %H:%M:%S.000', '2019-01-01', '+' || (123459 * 11 + i * 2100 + 150) || ' minutes'),
       'R04', printf('U-M%04d', i), printf('C-M%04d', i), (SELECT body FROM summary_reading WHERE n = i % 5)
FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20)
INSERT INTO tbCTResult (RequestNum, IDNum, ExamName, TransDate, ResultDate, RadCode, XrayNum,
                        ControlNum, Interpretation)
SELECT printf('CM-%04d', i), '3123459', 'CT Scan Head Plain',
       strftime('%Y-%m-%d %H:%M:%S.000', '2019-01-01', '+' || (123459 * 11 + i * 2100 + 60) || ' minutes'),
       strftime('%Y-%m-%d %H:%M:%S.000', '2019-01-01', '+' || (123459 * 11 + i * 2100 + 240) || ' minutes'),
       'R01', printf('CT-M%04d', i), printf('C-M%04d', i), (SELECT body FROM summary_reading WHERE n = i % 5)
FROM n;
DROP TABLE summary_reading;
