CREATE PROCEDURE sp_Nurse_Get_Patient_BillingCheckList @IdNum AS
-- The checklist's items in their order, each '2' where the admission's sent order marked it done, else '0'.
SELECT '' AS [Key], '' AS Mark, i.Item AS Item, i.ItemID AS ItemID,
       CASE WHEN EXISTS (SELECT 1 FROM tbNurse_BillingCheckList c WHERE c.IDNum = @IdNum AND c.ItemID = i.ItemID)
            THEN '2' ELSE '0' END AS State
FROM tbNurseBillingCheckListItems i
WHERE IFNULL(i.Status, 'Y') = 'Y'
ORDER BY i.ItemID;
