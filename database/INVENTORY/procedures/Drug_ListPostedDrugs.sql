-- The pharmacy's medicine stock-card lines posted to an account, by mode: 4 the charge slips one item was issued on (still
-- holding some of it), 5 the items issued with what is left of each after its returns (on one slip when a reference
-- is given), 3 one item's lines on one slip (the slip itself, or the station's request behind it: the issue and every
-- return on it; every slip when none is given), 2 the account's ledger (issues as ISSUED, credits as Returned
-- under their credit memo number, positive amounts, the return's reason last), any other mode every line of the account.
-- A location narrows the lines to one dispensing unit.
CREATE PROCEDURE Drug_ListPostedDrugs @IdNum, @Mode, @DrugCode, @RequestNum, @LocationID = '' AS
SELECT S.TransDate AS [Trans. Date], S.RefNum AS [Slip #],
       IFNULL(U.LastName || ', ' || U.FirstName, IFNULL(S.UserID, '')) AS [Issued By], S.ItemID AS [Item Code],
       S.LocationID AS Location, CASE WHEN S.CreditMemoNum IS NULL THEN 'Issued' ELSE 'Returned' END AS [Transaction],
       S.Quantity AS Qty, S.Amount AS Amount, IFNULL(S.CreditMemoNum, '') AS [Credit Memo #],
       S.SequenceNumber AS Sequence, IFNULL(S.HospNum, '') AS [Hospital #], IFNULL(S.StationCode, '') AS Station,
       IFNULL(S.RevenueID, '') AS Revenue, '' AS Remarks
FROM tbInvStockCard S
JOIN tbInvLocation L ON L.LocationID = S.LocationID
LEFT JOIN PASSWORD.tbPasswordMaster U ON U.EmployeeID = S.UserID
WHERE CAST(@Mode AS TEXT) NOT IN ('2', '4', '5') AND S.IdNum = @IdNum AND IFNULL(L.InventoryType, '') <> 'C'
  AND (@LocationID = '' OR S.LocationID = @LocationID)
  AND (CAST(@Mode AS TEXT) <> '3' OR (S.ItemID = @DrugCode AND (@RequestNum = '' OR S.RefNum = @RequestNum OR S.RefNum IN
       (SELECT P.StockRefNum FROM STATION.tbNursePatientMedicines P
        WHERE P.RequestNum = CAST(@RequestNum AS INTEGER) AND P.ItemID = @DrugCode))))
UNION ALL
SELECT S.RefNum, '', '', '', '', '', SUM(S.Quantity), SUM(S.Amount), '', 0, '', '', '', ''
FROM tbInvStockCard S
JOIN tbInvLocation L ON L.LocationID = S.LocationID
WHERE CAST(@Mode AS TEXT) = '4' AND S.IdNum = @IdNum AND IFNULL(L.InventoryType, '') <> 'C' AND (@LocationID = '' OR S.LocationID = @LocationID)
  AND S.ItemID = @DrugCode
GROUP BY S.RefNum HAVING SUM(S.Quantity) > 0
UNION ALL
SELECT IFNULL(M.Description, ''), S.ItemID, SUM(S.Quantity), '', '', '', 0, SUM(S.Amount), '', 0, '', '', '', ''
FROM tbInvStockCard S
JOIN tbInvLocation L ON L.LocationID = S.LocationID
LEFT JOIN tbInvMaster M ON M.ItemID = S.ItemID
WHERE CAST(@Mode AS TEXT) = '5' AND S.IdNum = @IdNum AND IFNULL(L.InventoryType, '') <> 'C' AND (@LocationID = '' OR S.LocationID = @LocationID)
  AND (@RequestNum = '' OR S.RefNum = @RequestNum)
GROUP BY S.ItemID, M.Description HAVING SUM(S.Quantity) > 0
UNION ALL
SELECT S.TransDate, IFNULL(S.CreditMemoNum, S.RefNum), IFNULL(U.LastName || ', ' || U.FirstName, IFNULL(S.UserID, '')),
       IFNULL(M.Description, ''), S.ItemID, CASE WHEN S.CreditMemoNum IS NULL THEN 'ISSUED' ELSE 'Returned' END,
       ABS(S.Quantity), ABS(S.Amount), S.RefNum, S.LocationID, IFNULL(S.StationCode, ''), IFNULL(S.UserID, ''),
       S.SequenceNumber, IFNULL(S.Remarks, '')
FROM tbInvStockCard S
JOIN tbInvLocation L ON L.LocationID = S.LocationID
LEFT JOIN tbInvMaster M ON M.ItemID = S.ItemID
LEFT JOIN PASSWORD.tbPasswordMaster U ON U.EmployeeID = S.UserID
WHERE CAST(@Mode AS TEXT) = '2' AND S.IdNum = @IdNum AND IFNULL(L.InventoryType, '') <> 'C' AND (@LocationID = '' OR S.LocationID = @LocationID)
ORDER BY 1, 10, 13;
