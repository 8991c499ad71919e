-- Brings the patient's medicine list up to date. Every medicine requested from the pharmacy and not revoked is on
-- it once; as the pharmacy issues an item (a pharmacy line of the stock card), the issue is matched to the oldest
-- request of that item still waiting for one, or stands on its own when none waits; what was returned of an issue
-- (credit memos on the same slip and item) is taken off what was issued.
CREATE PROCEDURE sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines @IdNum AS
INSERT INTO tbNursePatientMedicines (IDNum, ItemID, RequestDate, QtyRequested, QtyAdministered)
SELECT l.IDNum, l.ItemID, l.TransDate, l.Quantity, 0
FROM tbNurseLogBook l JOIN tbNurseCommunicationFile c ON c.RequestNum = l.RequestNum
WHERE l.IDNum = @IdNum AND l.RevenueID = 'PH' AND COALESCE(c.RecordStatus, '') <> 'R'
  AND NOT EXISTS (SELECT 1 FROM tbNursePatientMedicines m
                  WHERE m.IDNum = l.IDNum AND m.ItemID = l.ItemID AND m.RequestDate = l.TransDate);
-- The k-th waiting request of an item takes the k-th new issue of it, both in time order.
UPDATE tbNursePatientMedicines
SET StockSequence = i.SequenceNumber, StockRefNum = i.RefNum, QtyRequested = i.Quantity
FROM (SELECT w.rid, s.SequenceNumber, s.RefNum, s.Quantity
      FROM (SELECT rowid AS rid, ItemID,
                   ROW_NUMBER() OVER (PARTITION BY ItemID ORDER BY RequestDate, rowid) AS k
            FROM tbNursePatientMedicines WHERE IDNum = @IdNum AND StockSequence IS NULL) w
      JOIN (SELECT S.SequenceNumber, S.RefNum, S.ItemID, S.Quantity,
                   ROW_NUMBER() OVER (PARTITION BY S.ItemID ORDER BY S.TransDate, S.SequenceNumber) AS k
            FROM INVENTORY.tbInvStockCard S
            JOIN INVENTORY.tbInvLocation L ON L.LocationID = S.LocationID
            WHERE S.IdNum = @IdNum AND S.Quantity > 0 AND S.CreditMemoNum IS NULL
              AND IFNULL(L.InventoryType, '') <> 'C'
              AND NOT EXISTS (SELECT 1 FROM tbNursePatientMedicines P
                              WHERE P.IDNum = S.IdNum AND P.StockSequence = S.SequenceNumber)) s
        ON s.ItemID = w.ItemID AND s.k = w.k) i
WHERE tbNursePatientMedicines.rowid = i.rid;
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
