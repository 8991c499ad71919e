CREATE PROCEDURE sp_Get_Patient_CurrentPostedProcedure @IdNum AS
-- The procedures posted to the admission and not revoked, with the insurer's case-rate shares.
SELECT b.RVSCode, IFNULL(mp.Description, rvs.Description) AS Description, rvs.Unit AS RUV, b.OperationDate,
       IFNULL(pk.Amount, 0) - IFNULL(pk.PF, 0) AS HospitalFee, IFNULL(pk.PF, 0) AS ProfessionalFee,
       IFNULL(pk.Package, '') AS CaseRate
FROM BILLING.tbBillProcedure b
LEFT JOIN MEDICARE.tbMed_Procedures mp ON mp.RVSCode = b.RVSCode
LEFT JOIN MEDICARE.tbMedRVS rvs ON rvs.Node_Key = b.RVSCode
LEFT JOIN MEDICARE.tbMedPackage pk ON pk.PackageID = mp.PackageID
WHERE b.IDNum = @IdNum AND IFNULL(b.RecordStatus, '') <> 'R'
ORDER BY b.OperationDate, b.RVSCode;
