CREATE PROCEDURE sp_Nurse_Get_ProfileList @ProfileID AS
SELECT p.ExamID, m.LabExamName AS ExamName, p.ProfileID, f.LabExamName AS ProfileName
FROM BUILD_FILE.tbCoLabProfileExam p
LEFT JOIN BUILD_FILE.tbCoLabExam m ON m.LabExamID = p.ExamID
LEFT JOIN BUILD_FILE.tbCoLabExam f ON f.LabExamID = p.ProfileID
WHERE p.ProfileID = @ProfileID ORDER BY p.ExamID;
