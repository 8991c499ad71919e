-- The admission's medicine or supply requests of one revenue, answered by position. Mode 1: one row per save (the
-- requests printed together on one form), newest first: when requested, by whom, how many items, the save's key
-- (its print group; a request saved before groups were kept is a transaction of its own). Mode 0: the items of the
-- save with that key: code, description, frequency (or dosage), quantity, remarks.
CREATE PROCEDURE GetRequestByRevenueID @RevenueID, @IdNum, @Mode, @TransactionKey = NULL AS
SELECT Column1, Column2, Column3, Column4, Column5 FROM (
    SELECT MIN(c.RequestDate) AS Column1,
           COALESCE(TRIM(p.LastName) || ', ' || TRIM(p.FirstName), MIN(c.RequestBy)) AS Column2,
           COUNT(*) AS Column3, COALESCE(c.PrintGroup, c.RequestNum) AS Column4, '' AS Column5,
           COALESCE(c.PrintGroup, c.RequestNum) AS SortKey
    FROM tbNurseCommunicationFile c
    LEFT JOIN PASSWORD.tbPasswordMain p ON p.EmployeeID = c.RequestBy
    WHERE CAST(@Mode AS INTEGER) = 1 AND c.IDNum = @IdNum AND c.RevenueID = @RevenueID
    GROUP BY COALESCE(c.PrintGroup, c.RequestNum)
    UNION ALL
    SELECT c.ItemID, COALESCE(l.Description, m.Description), COALESCE(l.Frequency, l.Dosage, ''), l.Quantity,
           COALESCE(l.Remarks, ''), c.RequestNum
    FROM tbNurseCommunicationFile c
    LEFT JOIN tbNurseLogBook l ON l.RequestNum = c.RequestNum
    LEFT JOIN INVENTORY.tbInvMaster m ON m.ItemID = c.ItemID
    WHERE CAST(@Mode AS INTEGER) <> 1 AND c.IDNum = @IdNum AND c.RevenueID = @RevenueID
      AND COALESCE(c.PrintGroup, c.RequestNum) = @TransactionKey)
ORDER BY CASE WHEN CAST(@Mode AS INTEGER) = 1 THEN SortKey END DESC, SortKey;
