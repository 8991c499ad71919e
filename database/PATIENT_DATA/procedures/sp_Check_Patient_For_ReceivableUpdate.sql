CREATE PROCEDURE sp_Check_Patient_For_ReceivableUpdate @IdNum AS
-- Late charges may still be posted while no invoice has been made for the account.
SELECT CASE WHEN ISNULL(InvoiceNum, '') = '' THEN 1 ELSE 0 END AS IsReceivableUpdate
FROM tbPatient WHERE IDNum = @IdNum
UNION ALL
SELECT 1 FROM tbOutPatient WHERE IDNum = @IdNum;
