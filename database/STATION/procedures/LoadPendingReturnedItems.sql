-- The return requests of an account, newest first, with what became of each.
CREATE PROCEDURE LoadPendingReturnedItems @IdNum AS
SELECT R.RequestDate AS [Date/Time Requested], R.ChargeSlip AS [Ref. No.], R.ItemID AS Code,
       IFNULL(M.Description, '') AS Description, R.Quantity AS Qty, R.Amount AS [Net Amount],
       CASE IFNULL(R.RecordStatus, '') WHEN '' THEN 'PENDING' WHEN 'R' THEN 'REVOKED' ELSE 'RECEIVED' END AS Status,
       R.CreditMemo AS [Credit Memo]
FROM INVENTORY.tbPharmaCommunication R
LEFT JOIN INVENTORY.tbInvMaster M ON M.ItemID = R.ItemID
WHERE R.IDNum = @IdNum AND R.ChargeSlip IS NOT NULL
ORDER BY R.RequestDate DESC, R.ChargeSlip, R.ItemID;
