CREATE PROCEDURE sp_Nurse_Update_OtherInfo @IdNum, @TransplantID, @DialysisID, @PatientType AS
UPDATE PATIENT_DATA.tbPatient2 SET TransplantID = @TransplantID, DialysisID = @DialysisID
WHERE IDNum = @IdNum AND @PatientType = 'I';
