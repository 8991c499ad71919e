CREATE PROCEDURE sp_Nurse_Get_DischargeInstructions_MedicationsSheet @IdNum AS
-- The stored sheet of the admission with the patient's particulars; no row while no sheet was saved.
SELECT IFNULL(CS.Description, '') AS CivilStatus, IFNULL(M.Sex, '') AS Sex,
       CAST((julianday(P.AdmDate) - julianday(M.BirthDate)) / 365.25 AS INTEGER) AS Age,
       IFNULL(D.Lastname || ', ' || D.Firstname, '') AS physician,
       IFNULL(NULLIF(H.FinalDiagnosis, ''), IFNULL(H.AdmDiagnosis, '')) AS FinalDiagnosis,
       S.Instructions, S.Medications, S.CheckUpTo, S.CheckUpInOn, S.TransNum, S.Diet
FROM tbNurseDischargeInstructions S
JOIN PATIENT_DATA.tbPatient P ON P.IDNum = S.IDNum
LEFT JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum
LEFT JOIN BUILD_FILE.tbCoCivilStatus CS ON CS.CivilStatusID = M.CivilStatus
LEFT JOIN BUILD_FILE.tbCoDoctor D ON D.DoctorID = P.AttendingDr1
LEFT JOIN PATIENT_DATA.tbPatientHistory H ON H.IDNum = P.IDNum
WHERE S.IDNum = @IdNum;
