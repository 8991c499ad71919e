-- Prepares the print table for a posted slip, in place of whatever slip it held: every item of the slip with what is
-- still charged of it (a revoked line takes its quantity and amount back; an item revoked whole leaves the slip).
CREATE PROCEDURE sp_ICU_ReprintChargeSlip @RefNum AS
DELETE FROM tbICUChargePrint;
INSERT INTO tbICUChargePrint (ItemID, RevenueID, Description, Quantity, Amount)
SELECT ItemID, RevenueID, Description, SUM(Quantity), SUM(Amount)
FROM (SELECT c.ItemID, c.RevenueID, c.Description, c.Quantity, c.Amount, c.TransDate
      FROM tbNurseCharges c WHERE c.ChargeSlip = @RefNum
      UNION ALL
      SELECT s.ItemID, ISNULL(s.RevenueID, ''), ISNULL(m.Description, s.ItemID), s.Quantity, s.Amount, s.TransDate
      FROM INVENTORY.tbInvStockCard s
      LEFT JOIN INVENTORY.tbInvMaster m ON m.ItemID = s.ItemID
      WHERE s.RefNum = @RefNum)
GROUP BY ItemID, RevenueID, Description
HAVING SUM(Quantity) <> 0
ORDER BY MIN(TransDate), ItemID;
