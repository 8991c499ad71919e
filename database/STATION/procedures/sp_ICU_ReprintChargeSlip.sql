-- The lines of a posted slip laid down again for its reprint: services from the station's charges, medicines and
-- supplies from the stock card, revoked lines included with their negative quantities.
CREATE PROCEDURE sp_ICU_ReprintChargeSlip @ChargeSlip AS
DELETE FROM tbICUChargePrint WHERE ChargeSlip = TRIM(@ChargeSlip);
INSERT INTO tbICUChargePrint (ChargeSlip, ItemID, Amount, Quantity, RevenueID, Description)
SELECT c.ChargeSlip, c.ItemID, c.Amount, c.Quantity, c.RevenueID, c.Description
FROM tbNurseCharges c WHERE c.ChargeSlip = TRIM(@ChargeSlip)
UNION ALL
SELECT s.RefNum, s.ItemID, s.Amount, s.Quantity, s.RevenueID, IFNULL(m.Description, s.ItemID)
FROM INVENTORY.tbInvStockCard s LEFT JOIN INVENTORY.tbInvMaster m ON m.ItemID = s.ItemID
WHERE s.RefNum = TRIM(@ChargeSlip);
