CREATE PROCEDURE RTSExams AS
SELECT Status, ExamName AS Description, ExamID AS Code FROM BUILD_FILE.tbCoDepartmentExam WHERE DepartmentID = 'PA';
