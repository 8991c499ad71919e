-- The return requests of an account, newest first, with what became of each. A line already credited on the stock
-- card (a credit memo the station posted itself) is no request: the pharmacy only receives its items.
CREATE PROCEDURE LoadPendingReturnedItems @IdNum AS
SELECT R.RequestDate AS [Date/Time Requested], R.ChargeSlip AS [Ref. No.], R.ItemID AS Code,
       IFNULL(M.Description, '') AS Description, R.Quantity AS Qty, R.Amount AS [Net Amount],
       CASE IFNULL(R.RecordStatus, '') WHEN '' THEN 'PENDING' WHEN 'R' THEN 'REVOKED' ELSE 'RECEIVED' END AS Status,
       R.CreditMemo AS [Credit Memo]
FROM INVENTORY.tbPharmaCommunication R
LEFT JOIN INVENTORY.tbInvMaster M ON M.ItemID = R.ItemID
WHERE R.IDNum = @IdNum AND R.ChargeSlip IS NOT NULL
  AND NOT EXISTS (SELECT 1 FROM INVENTORY.tbInvStockCard S WHERE S.CreditMemoNum = R.CreditMemo AND S.ItemID = R.ItemID
                  AND S.RefNum = R.ChargeSlip)
ORDER BY R.RequestDate DESC, R.ChargeSlip, R.ItemID;
