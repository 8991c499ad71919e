-- The lines credited on one credit memo of an account, for its slip: the item, the quantity and amount credited,
-- the charge slip it came back from, who issued the item and who posted the credit (named as the
-- validation names a nurse).
CREATE PROCEDURE Pharma_GetCMPrint @IdNum, @RefNum AS
SELECT S.ItemID, S.Quantity, ABS(S.Amount) AS Amount, S.RefNum AS REFNUM,
       IFNULL((SELECT D.LastName || ', ' || D.FirstName FROM tbInvStockCard I
               JOIN PASSWORD.tbPasswordMaster D ON D.EmployeeID = I.UserID
               WHERE I.RefNum = S.RefNum AND I.ItemID = S.ItemID AND I.CreditMemoNum IS NULL
               ORDER BY I.SequenceNumber LIMIT 1), '') AS DispenserName,
       IFNULL(TRIM(E.LastName || ', ' || E.FirstName || ' ' || IFNULL(E.MiddleName, '')), IFNULL(S.UserID, ''))
           AS Encoder
FROM tbInvStockCard S
LEFT JOIN PASSWORD.tbPasswordMaster E ON E.EmployeeID = S.UserID
WHERE S.IdNum = @IdNum AND S.CreditMemoNum = @RefNum
ORDER BY S.SequenceNumber, S.RefNum, S.ItemID;
