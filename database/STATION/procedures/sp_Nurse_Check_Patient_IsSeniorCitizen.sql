CREATE PROCEDURE sp_Nurse_Check_Patient_IsSeniorCitizen @IdNum AS
-- A senior citizen carries the senior citizens' office (OSCA) identification.
SELECT M.SeniorCitizenID
FROM PATIENT_DATA.tbPatient P JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum
WHERE P.IDNum = @IdNum AND ISNULL(M.SeniorCitizenID, '') <> ''
UNION ALL
SELECT M.SeniorCitizenID
FROM PATIENT_DATA.tbOutPatient O JOIN PATIENT_DATA.tbMaster M ON M.HospNum = O.HospNum
WHERE O.IDNum = @IdNum AND ISNULL(M.SeniorCitizenID, '') <> '';
