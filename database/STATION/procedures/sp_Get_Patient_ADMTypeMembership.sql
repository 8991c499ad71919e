CREATE PROCEDURE sp_Get_Patient_ADMTypeMembership @IdNum AS
-- The admission's national-insurer membership and the admission type it makes; no row for a patient without one.
SELECT MemberType AS Membership,
       CASE WHEN Status = 'A' THEN 'PHIC - VERIFIED' ELSE 'PHIC - FOR VERIFICATION' END AS ADMType
FROM PATIENT_DATA.tbPatientPHIC WHERE IDNum = @IdNum;
