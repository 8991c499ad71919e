CREATE PROCEDURE Nurse_GetICDDiagnosis @IdNum AS
-- The admission's saved diagnosis codes in their order, the primary first.
SELECT d.DiagnosisID AS ICD
FROM PATIENT_DATA.tbPatientDiagnosis d
WHERE d.IDNum = @IdNum
ORDER BY CAST(d.OrderNumber AS INTEGER);
