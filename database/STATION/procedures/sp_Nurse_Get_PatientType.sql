CREATE PROCEDURE sp_Nurse_Get_PatientType @IdNum, @PatientType AS
SELECT isSpecial FROM PATIENT_DATA.tbPatient2 WHERE IDNum = @IdNum AND @PatientType <> 'O'
UNION ALL
SELECT isSpecial FROM PATIENT_DATA.tbOutPatient WHERE IDNum = @IdNum AND @PatientType = 'O';
