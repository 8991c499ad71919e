CREATE PROCEDURE XrayExams AS
SELECT Status, XrayExamName AS Description, XrayExamID AS Code, Common FROM BUILD_FILE.tbCoXrayExam;
