CREATE PROCEDURE OtherExams AS
SELECT RevenueID, ItemName FROM BUILD_FILE.tbCoOtherExamDepartment;
