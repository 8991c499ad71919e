CREATE PROCEDURE sp_ICU_AssessmentStatus @IdNum AS
-- The items assessed for an admission (or every walk-in, for 'CASH'), newest first, with where each stands at the
-- cashier: "Given" once paid, "REVOKED" once revoked.
SELECT a.AssessID AS [Key], a.PatientName AS [Name], COALESCE(a.RevenueID, a.AssessmentType) AS Dept,
       a.ItemID AS [Item Code], a.Amount, a.RefNum AS [Assessment #], a.Quantity AS Qty,
       a.Description AS [Description], a.AssessDate AS [Date], COALESCE(a.ORNumber, '') AS [OR Number],
       CASE WHEN a.RecordStatus = 'R' THEN 'REVOKED'
            WHEN COALESCE(a.ORNumber, '') <> '' THEN 'Given' ELSE 'Open' END AS Status,
       COALESCE(a.Remarks, '') AS Remarks
FROM tbCashAssessment a
WHERE a.IDNum = @IdNum
ORDER BY a.AssessDate DESC, a.AssessID;
