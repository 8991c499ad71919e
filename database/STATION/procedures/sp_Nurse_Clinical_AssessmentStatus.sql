CREATE PROCEDURE sp_Nurse_Clinical_AssessmentStatus @IdNum AS
-- The assessments entered for the admission with where they stand at the cashier, newest first. The chart shows
-- the number, the amount, the department, the date, the receipt and the status; the other columns carry keys.
SELECT a.IDNum, COALESCE(a.RecordStatus, '') AS RecordStatus, a.RefNum AS [Assessment #],
       COALESCE(a.RevenueID, a.AssessmentType) AS RevenueID, a.Amount, a.ORNumber AS ORNum, a.AssessDate,
       COALESCE(d.ItemName, a.RevenueID, a.AssessmentType) AS Department, CONVERT(varchar(10), a.AssessDate, 101) AS [Date],
       COALESCE(a.ORNumber, '') AS [OR Number],
       CASE WHEN a.RecordStatus = 'R' THEN 'REVOKED'
            WHEN COALESCE(a.ORNumber, '') <> '' THEN 'Given' ELSE 'Unpaid' END AS Status
FROM tbCashAssessment a
LEFT JOIN tbICUChargingCodes d ON d.RevenueID = COALESCE(a.RevenueID, a.AssessmentType)
WHERE a.IDNum = @IdNum
ORDER BY a.AssessDate DESC;
