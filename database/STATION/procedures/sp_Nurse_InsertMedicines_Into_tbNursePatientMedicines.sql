-- Brings the admission's medicine list up to date with the pharmacy lines posted to it on the stock card: each new
-- line becomes a medicine, and what was returned of a line (credit memos on the same slip and item) is taken off
-- what was posted.
CREATE PROCEDURE sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines @IdNum AS
INSERT INTO tbNursePatientMedicines (IDNum, ItemID, RequestDate, QtyRequested, QtyAdministered, StockSequence,
                                     StockRefNum)
SELECT S.IdNum, S.ItemID, S.TransDate, S.Quantity, 0, S.SequenceNumber, S.RefNum
FROM INVENTORY.tbInvStockCard S
JOIN INVENTORY.tbInvLocation L ON L.LocationID = S.LocationID
WHERE S.IdNum = @IdNum AND S.Quantity > 0 AND S.CreditMemoNum IS NULL AND IFNULL(L.InventoryType, '') <> 'C'
  AND NOT EXISTS (SELECT 1 FROM tbNursePatientMedicines P
                  WHERE P.IDNum = S.IdNum AND P.StockSequence = S.SequenceNumber);
UPDATE tbNursePatientMedicines
SET QtyRequested = (SELECT S.Quantity + IFNULL((SELECT SUM(R.Quantity) FROM INVENTORY.tbInvStockCard R
                                                WHERE R.RefNum = S.RefNum AND R.ItemID = S.ItemID
                                                  AND R.IdNum = S.IdNum AND R.CreditMemoNum IS NOT NULL), 0)
                    FROM INVENTORY.tbInvStockCard S WHERE S.SequenceNumber = tbNursePatientMedicines.StockSequence)
WHERE IDNum = @IdNum AND StockSequence IS NOT NULL
  AND EXISTS (SELECT 1 FROM INVENTORY.tbInvStockCard R
              WHERE R.RefNum = tbNursePatientMedicines.StockRefNum AND R.ItemID = tbNursePatientMedicines.ItemID
                AND R.IdNum = @IdNum AND R.CreditMemoNum IS NOT NULL);
