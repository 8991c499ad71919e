-- A large hospital's exam catalogues: 2,000 laboratory exams, 500 x-ray, 300 ultrasound and 1,000 exams of the other
-- departments, each priced in the rate master; a tenth of the laboratory exams are profiles of three members.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)
INSERT INTO tbCoLabExam (LabExamID, LabExamName, Stat, Isprocedure, Openquantity, MaxQty, Unrestricted, Status, Common,
                         LabSectionID)
SELECT printf('L%03X', i), 'Laboratory exam ' || i, '', 0, 0, NULL, CASE WHEN i % 7 = 0 THEN '0' ELSE '1' END,
       CASE WHEN i % 50 = 0 THEN 'I' ELSE 'A' END, CASE WHEN i % 5 = 0 THEN 'N' ELSE 'Y' END,
       CASE i % 4 WHEN 0 THEN 'HE' WHEN 1 THEN 'CC' WHEN 2 THEN 'MB' ELSE 'IS' END
FROM n;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)
INSERT INTO tbCoLabSpecimenExam (LabExamID, SpecimenID)
SELECT printf('L%03X', i), CASE i % 3 WHEN 0 THEN 'BLD' WHEN 1 THEN 'SER' ELSE 'PLS' END FROM n;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)
INSERT INTO tbCoLabProfileExam (ProfileID, ExamID)
SELECT printf('L%03X', i * 10), printf('L%03X', i * 10 - k) FROM n, (SELECT 1 AS k UNION ALL SELECT 2 UNION ALL SELECT 3);

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500)
INSERT INTO tbCoXrayExam (XrayExamID, XrayExamName, Isprocedure, Openquantity, MaxQty, Unrestricted, Status, Common, RateG)
SELECT printf('X%03X', i), 'X-ray exam ' || i, 0, 0, NULL, '1', 'A', CASE WHEN i % 5 = 0 THEN 'N' ELSE 'Y' END, 900 + i
FROM n;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)
INSERT INTO tbCoUltraExam (UltraExamID, UltraExamName, Isprocedure, Openquantity, MaxQty, Unrestricted, Status, Common, RateG)
SELECT printf('U%03X', i), 'Ultrasound exam ' || i, 0, 0, NULL, '1', 'A', CASE WHEN i % 5 = 0 THEN 'N' ELSE 'Y' END,
       1500 + i
FROM n;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000)
INSERT INTO tbCoDepartmentExam (DepartmentID, ExamID, ExamName, Status)
SELECT CASE i % 7 WHEN 0 THEN 'PT' WHEN 1 THEN 'CT' WHEN 2 THEN 'PA' WHEN 3 THEN 'AU' WHEN 4 THEN 'HS' WHEN 5 THEN 'NU'
       ELSE 'NE' END, printf('O%03X', i), 'Department exam ' || i, 'A'
FROM n;

INSERT INTO tbCoOtherRevenue (OtherSectionID, OtherRevenueID, Description, RateA, RateB, RateC, RateD, RateE, RateF, RateG,
                              RateH, ICURate, HMORate, HMOICURate)
SELECT 'LB', LabExamID, LabExamName, 200, 210, 220, 230, 240, 180, 215, 190, 260, 190, 250 FROM tbCoLabExam
WHERE LabExamID GLOB 'L[0-9A-F][0-9A-F][0-9A-F]'
UNION ALL
SELECT 'XR', XrayExamID, XrayExamName, 800, 840, 880, 920, 960, 700, 860, 760, 1000, 760, 950 FROM tbCoXrayExam
WHERE XrayExamID GLOB 'X[0-9A-F][0-9A-F][0-9A-F]'
UNION ALL
SELECT 'US', UltraExamID, UltraExamName, 1400, 1450, 1500, 1550, 1600, 1300, 1480, 1350, 1700, 1350, 1650
FROM tbCoUltraExam WHERE UltraExamID GLOB 'U[0-9A-F][0-9A-F][0-9A-F]';
