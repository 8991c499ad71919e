CREATE PROCEDURE sp_Nurse_Check_Patient_If_CashBasis @IdNum, @PatientType AS
-- A row when billing placed the in-patient's account on cash basis for any department; out-patients pay as they go.
SELECT C.IDNum FROM PATIENT_DATA.tbPatient2 C
WHERE @PatientType = 'I' AND C.IDNum = @IdNum
  AND (IFNULL(C.OkeyICU, 1) = 0 OR IFNULL(C.OkeyLab, 1) = 0 OR IFNULL(C.OkeyXray, 1) = 0 OR IFNULL(C.OkeyUltra, 1) = 0
       OR IFNULL(C.OkeyPH, 1) = 0 OR IFNULL(C.OkeyCS, 1) = 0);
