CREATE PROCEDURE LaboratoryExams AS
SELECT Status, LabExamName AS Description, LabExamID AS Code, LabSectionID AS sectioncode, Common
FROM BUILD_FILE.tbCoLabExam;
