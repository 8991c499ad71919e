CREATE PROCEDURE sp_ICU_PrintAssessment @RefNum AS
-- Fills the slip's rows of one assessment afresh; revoked items are left off.
DELETE FROM tbICUAssessPrint WHERE RefNum = @RefNum;
INSERT INTO tbICUAssessPrint (RefNum, LineNo, RevenueID, Department, ItemID, Description, Quantity, UnitPrice, Amount)
SELECT a.RefNum, ROW_NUMBER() OVER (ORDER BY a.AssessID), COALESCE(a.RevenueID, a.AssessmentType),
       COALESCE(d.ItemName, a.RevenueID, a.AssessmentType), a.ItemID, a.Description, CAST(a.Quantity AS NUMERIC),
       CASE WHEN CAST(a.Quantity AS NUMERIC) > 0 THEN a.Amount * 1.0 / CAST(a.Quantity AS NUMERIC) ELSE a.Amount END,
       a.Amount
FROM tbCashAssessment a
LEFT JOIN tbICUChargingCodes d ON d.RevenueID = a.RevenueID
WHERE a.RefNum = @RefNum AND COALESCE(a.RecordStatus, '') <> 'R';
