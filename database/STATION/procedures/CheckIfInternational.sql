CREATE PROCEDURE CheckIfInternational @IdNum AS
SELECT M.isInternational AS isInternational
FROM PATIENT_DATA.tbPatient P JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum WHERE P.IDNum = @IdNum
UNION ALL
SELECT M.isInternational
FROM PATIENT_DATA.tbOutPatient O JOIN PATIENT_DATA.tbMaster M ON M.HospNum = O.HospNum WHERE O.IDNum = @IdNum;
