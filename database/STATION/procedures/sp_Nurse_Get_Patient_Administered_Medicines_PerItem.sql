-- The postings of one medicine to the admission, newest first.
CREATE PROCEDURE sp_Nurse_Get_Patient_Administered_Medicines_PerItem @IdNum, @DrugCode AS
SELECT P.RequestDate AS [Trans. Date], IFNULL(M.Description, P.ItemID) AS [Drug Name], P.ItemID AS [Drug Code],
       P.QtyRequested AS Qty, P.QtyAdministered AS Administered, P.RequestNum AS Requestnum
FROM tbNursePatientMedicines P
LEFT JOIN INVENTORY.tbInvMaster M ON M.ItemID = P.ItemID
WHERE P.IDNum = @IdNum AND P.ItemID = @DrugCode AND P.StockSequence IS NOT NULL
ORDER BY P.RequestDate DESC, P.RequestNum DESC;
