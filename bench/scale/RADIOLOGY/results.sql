-- A year of radiology for the hospital: 200,000 x-ray, 60,000 ultrasound and 40,000 CT-scan results spread over the
-- admissions, every fifth reading saved as rich text; and the long stay 3123457 with 150 x-ray, 90 ultrasound and
-- 60 CT-scan results over the year. The readers are the demo's.
CREATE TEMP TABLE reading (n INTEGER PRIMARY KEY, body TEXT);
INSERT INTO reading VALUES
    (0, '{\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}}\f0\fs20{\b FINDINGS:}\par The heart is not enlarged. Both lung fields are clear. The costophrenic angles are sharp and the bony thorax is intact.\par\par{\b IMPRESSION:}\par Normal study.\par}'),
    (1, 'The heart is not enlarged. Both lung fields are clear. The costophrenic angles are sharp and the bony thorax is intact. IMPRESSION: Normal study.'),
    (2, 'Hazy densities in both lower lung fields with blunting of the right costophrenic angle. IMPRESSION: Bilateral pleural effusion, right more than left.'),
    (3, 'Interval decrease of the effusion. Tubes and lines in place. IMPRESSION: Improving.'),
    (4, 'No significant interval change from the previous study.');

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000)
INSERT INTO tbXRResult (RequestNum, IDNum, ExamName, TransDate, ResultDate, RadCode, RadCode2, XrayNum,
                        ControlNum, TelNum, Interpretation)
SELECT printf('XS-%08d', i), printf('%07d', 3000000 + (i * 7919) % 200000), 'Chest X-ray PA',
       strftime('%Y-%m-%d %H:%M:%S.000', 'now', 'localtime', '-' || (i * 157 % 525600) || ' minutes'),
       strftime('%Y-%m-%d %H:%M:%S.000', 'now', 'localtime', '-' || (i * 157 % 525600 - 180) || ' minutes'),
       printf('R%02d', 1 + i % 4), CASE WHEN i % 9 = 0 THEN 'R02' END, printf('F-%07d', i), printf('C-%07d', i),
       '0918' || printf('%07d', i), (SELECT body FROM reading WHERE n = i % 5)
FROM n;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60000)
INSERT INTO tbUlResult (RequestNum, IDNum, ExamName, TransDate, ResultDate, RadCode, XrayNum,
                        ControlNum, Interpretation)
SELECT printf('US-%08d', i), printf('%07d', 3000000 + (i * 7919) % 200000), 'Whole Abdomen Ultrasound',
       strftime('%Y-%m-%d %H:%M:%S.000', 'now', 'localtime', '-' || (i * 521 % 525600) || ' minutes'),
       strftime('%Y-%m-%d %H:%M:%S.000', 'now', 'localtime', '-' || (i * 521 % 525600 - 120) || ' minutes'),
       'R04', printf('U-%07d', i), printf('C-%07d', i), (SELECT body FROM reading WHERE n = i % 5)
FROM n;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000)
INSERT INTO tbCTResult (RequestNum, IDNum, ExamName, TransDate, ResultDate, RadCode, XrayNum,
                        ControlNum, Interpretation)
SELECT printf('CS-%08d', i), printf('%07d', 3000000 + (i * 7919) % 200000), 'CT Scan Head Plain',
       strftime('%Y-%m-%d %H:%M:%S.000', 'now', 'localtime', '-' || (i * 787 % 525600) || ' minutes'),
       strftime('%Y-%m-%d %H:%M:%S.000', 'now', 'localtime', '-' || (i * 787 % 525600 - 240) || ' minutes'),
       'R01', printf('CT-%07d', i), printf('C-%07d', i), (SELECT body FROM reading WHERE n = i % 5)
FROM n;

-- The long stay's year of films, scans and sonograms.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)
INSERT INTO tbXRResult (RequestNum, IDNum, ExamName, TransDate, ResultDate, RadCode, XrayNum,
                        ControlNum, TelNum, Interpretation)
SELECT printf('XL-%06d', i), '3123457', 'Chest X-ray Portable',
       strftime('%Y-%m-%d %H:%M:%S.000', 'now', 'localtime', '-' || (i * 1750) || ' minutes'),
       strftime('%Y-%m-%d %H:%M:%S.000', 'now', 'localtime', '-' || (i * 1750 - 90) || ' minutes'),
       printf('R%02d', 1 + i % 3), printf('F-L%05d', i), printf('C-L%05d', i), '09180123457',
       (SELECT body FROM reading WHERE n = i % 5)
FROM n WHERE i <= 150;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 90)
INSERT INTO tbUlResult (RequestNum, IDNum, ExamName, TransDate, ResultDate, RadCode, XrayNum,
                        ControlNum, Interpretation)
SELECT printf('UL-%06d', i), '3123457', 'Whole Abdomen Ultrasound',
       strftime('%Y-%m-%d %H:%M:%S.000', 'now', 'localtime', '-' || (i * 2900) || ' minutes'),
       strftime('%Y-%m-%d %H:%M:%S.000', 'now', 'localtime', '-' || (i * 2900 - 60) || ' minutes'),
       'R04', printf('U-L%05d', i), printf('C-U%05d', i), (SELECT body FROM reading WHERE n = i % 5)
FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60)
INSERT INTO tbCTResult (RequestNum, IDNum, ExamName, TransDate, ResultDate, RadCode, XrayNum,
                        ControlNum, Interpretation)
SELECT printf('CL-%06d', i), '3123457', 'CT Scan Head Plain',
       strftime('%Y-%m-%d %H:%M:%S.000', 'now', 'localtime', '-' || (i * 4300) || ' minutes'),
       strftime('%Y-%m-%d %H:%M:%S.000', 'now', 'localtime', '-' || (i * 4300 - 120) || ' minutes'),
       'R01', printf('CT-L%05d', i), printf('C-C%05d', i), (SELECT body FROM reading WHERE n = i % 5)
FROM n;

-- A day of result forms printed across the hospital.
INSERT INTO tbRadioResult (PatientName, AdmNum, UserID, ExamName, Interpretation, PrintedAt)
SELECT 'Patient ' || IDNum, IDNum, 'BN' || substr(RequestNum, 8, 5), ExamName, Interpretation, ResultDate
FROM tbXRResult WHERE RequestNum LIKE 'XS-0000%';
