CREATE PROCEDURE sp_Nurse_GetLabExam_Specimen @LabExamID AS
SELECT s.Code, s.Description FROM BUILD_FILE.tbCoLabSpecimenExam e
JOIN BUILD_FILE.tbCoLabSpecimen s ON s.Code = e.SpecimenCode
WHERE e.LabExamID = @LabExamID ORDER BY s.Code;
