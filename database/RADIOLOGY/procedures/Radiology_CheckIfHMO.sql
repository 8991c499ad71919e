CREATE PROCEDURE Radiology_CheckIfHMO @IdNum AS
-- The class of the company that guarantees the admission or visit; 'P' is an HMO.
SELECT C.Class AS Class
FROM PATIENT_DATA.tbPatient P JOIN BUILD_FILE.tbCoCompany C ON C.AccountNum = P.AccountNum
WHERE P.IDNum = @IdNum
UNION ALL
SELECT C.Class FROM PATIENT_DATA.tbOutPatient O JOIN BUILD_FILE.tbCoCompany C ON C.AccountNum = O.AccountNum
WHERE O.IDNum = @IdNum;
