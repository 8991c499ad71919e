-- The pharmacy's stock-card lines posted to an account. Mode 3 answers the lines of one posting (the item's slip
-- behind the station's medicine request number): the issue and every return on it; another mode answers every
-- medicine line of the account.
CREATE PROCEDURE Drug_ListPostedDrugs @IdNum, @Mode, @DrugCode = '', @RequestNum = '' AS
SELECT S.TransDate AS [Trans. Date], S.RefNum AS [Slip #],
       IFNULL(U.LastName || ', ' || U.FirstName, IFNULL(S.UserID, '')) AS [Issued By], S.ItemID AS [Item Code],
       S.LocationID AS Location, CASE WHEN S.CreditMemoNum IS NULL THEN 'Issued' ELSE 'Returned' END AS [Transaction],
       S.Quantity AS Qty, S.Amount AS Amount, IFNULL(S.CreditMemoNum, '') AS [Credit Memo #],
       S.SequenceNumber AS Sequence, IFNULL(S.HospNum, '') AS [Hospital #], IFNULL(S.StationCode, '') AS Station,
       IFNULL(S.RevenueID, '') AS Revenue
FROM tbInvStockCard S
JOIN tbInvLocation L ON L.LocationID = S.LocationID
LEFT JOIN PASSWORD.tbPasswordMaster U ON U.EmployeeID = S.UserID
WHERE S.IdNum = @IdNum AND IFNULL(L.InventoryType, '') <> 'C'
  AND (@Mode <> '3' OR (S.ItemID = @DrugCode AND S.RefNum IN
       (SELECT P.StockRefNum FROM STATION.tbNursePatientMedicines P
        WHERE P.RequestNum = CAST(@RequestNum AS INTEGER) AND P.ItemID = @DrugCode)))
ORDER BY S.TransDate, S.SequenceNumber;
