-- The checklist departments' exam masters and rate-master prices for the generated department exams: every
-- seventh exam restricted for cash-basis patients.
INSERT INTO tbCoCTExam (CTExamID, CTExamName, Unrestricted, RateF, RateG)
SELECT ExamID, ExamName, CASE WHEN rowid % 7 = 0 THEN '0' ELSE '1' END, 3500, 4800
FROM tbCoDepartmentExam WHERE DepartmentID = 'CT' AND ExamID GLOB 'O[0-9A-F][0-9A-F][0-9A-F]';

INSERT INTO tbCoHSExam (HSExamID, HSExamName, Unrestricted, RateF)
SELECT ExamID, ExamName, CASE WHEN rowid % 7 = 0 THEN '0' ELSE '1' END, 900
FROM tbCoDepartmentExam WHERE DepartmentID = 'HS' AND ExamID GLOB 'O[0-9A-F][0-9A-F][0-9A-F]';

INSERT INTO tbCoNucExam (NucExamID, NucExamName, Unrestricted, RateF)
SELECT ExamID, ExamName, '1', 4000
FROM tbCoDepartmentExam WHERE DepartmentID = 'NU' AND ExamID GLOB 'O[0-9A-F][0-9A-F][0-9A-F]';

INSERT INTO tbCoPTExam (PTExamID, PTExamName, Unrestricted, RateF)
SELECT ExamID, ExamName, CASE WHEN rowid % 7 = 0 THEN '0' ELSE '1' END, 300
FROM tbCoDepartmentExam WHERE DepartmentID = 'PT' AND ExamID GLOB 'O[0-9A-F][0-9A-F][0-9A-F]';

INSERT INTO tbCoRTSExam (RTSExamID, RTSExamName, Unrestricted, RateF)
SELECT ExamID, ExamName, CASE WHEN rowid % 7 = 0 THEN '0' ELSE '1' END, 400
FROM tbCoDepartmentExam WHERE DepartmentID = 'PA' AND ExamID GLOB 'O[0-9A-F][0-9A-F][0-9A-F]';

INSERT INTO tbCoOtherRevenue (OtherSectionID, OtherRevenueID, Description, RateA, RateB, RateC, RateD, RateE, RateF, RateG,
                              RateH, ICURate, HMORate, HMOICURate)
SELECT DepartmentID, ExamID, ExamName, 1000, 1050, 1100, 1150, 1200, 900, 1120, 980, 1300, 980, 1250
FROM tbCoDepartmentExam WHERE DepartmentID <> 'AU' AND ExamID GLOB 'O[0-9A-F][0-9A-F][0-9A-F]';
