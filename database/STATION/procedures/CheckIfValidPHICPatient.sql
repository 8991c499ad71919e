CREATE PROCEDURE CheckIfValidPHICPatient @IdNum AS
SELECT IDNum, PHICNumber FROM PATIENT_DATA.tbPatientPHIC
WHERE IDNum = @IdNum AND Status = 'A' AND ISNULL(PHICNumber, '') <> '';
