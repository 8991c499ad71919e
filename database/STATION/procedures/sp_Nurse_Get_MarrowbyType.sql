CREATE PROCEDURE sp_Nurse_Get_MarrowbyType @IdNum, @PatientType AS
SELECT marrowby FROM PATIENT_DATA.tbPatient2 WHERE IDNum = @IdNum AND @PatientType <> 'O'
UNION ALL
SELECT marrowby FROM PATIENT_DATA.tbOutPatient WHERE IDNum = @IdNum AND @PatientType = 'O';
