-- The medicines posted to the admission, for the administration record. The order of the fields is the window's
-- column order: code, name, dosage, posted, given, request number, received from the patient, the doctor's order
-- date, what was not used or goes home, and the stock-card line (sequence and reference).
CREATE PROCEDURE sp_Nurse_GetPatientMedicines @IdNum AS
SELECT P.ItemID AS Code, IFNULL(M.Description, P.ItemID) AS Description, IFNULL(P.Dosage, '') AS Dosage,
       P.QtyRequested AS Qty, P.QtyAdministered AS Administered, P.RequestNum AS Requestnum,
       P.QtyFromPatient AS FromPatient, IFNULL(P.OrderDate, '') AS OrderDate,
       IFNULL(S.QuantityRec, 0) AS [Unused/GHM], P.StockSequence AS SequenceNumber, P.StockRefNum AS RefNum
FROM tbNursePatientMedicines P
LEFT JOIN INVENTORY.tbInvMaster M ON M.ItemID = P.ItemID
LEFT JOIN INVENTORY.tbInvStockCard S ON S.SequenceNumber = P.StockSequence
WHERE P.IDNum = @IdNum AND P.StockSequence IS NOT NULL
ORDER BY IFNULL(M.Description, P.ItemID), P.RequestDate, P.RequestNum;
