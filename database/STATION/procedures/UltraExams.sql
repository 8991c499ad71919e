CREATE PROCEDURE UltraExams AS
SELECT Status, UltraExamName AS Description, UltraExamID AS Code, Common FROM BUILD_FILE.tbCoUltraExam;
