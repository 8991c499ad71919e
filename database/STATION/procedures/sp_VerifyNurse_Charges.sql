-- What is left of a posted line: the net amount of the admission's item on the slip, services and stock together.
-- No row when nothing was posted under that slip.
CREATE PROCEDURE sp_VerifyNurse_Charges @IdNum, @ItemID, @ChargeSlip, @RevenueID AS
SELECT Amount FROM (SELECT SUM(Amount) AS Amount, COUNT(*) AS Lines FROM (
    SELECT c.Amount FROM tbNurseCharges c
    WHERE c.ChargeSlip = TRIM(@ChargeSlip) AND c.ItemID = TRIM(@ItemID) AND c.IDNum = TRIM(@IdNum)
      AND c.RevenueID = TRIM(@RevenueID)
    UNION ALL
    SELECT s.Amount FROM INVENTORY.tbInvStockCard s
    WHERE s.RefNum = TRIM(@ChargeSlip) AND s.ItemID = TRIM(@ItemID) AND s.IdNum = TRIM(@IdNum)
)) WHERE Lines > 0;
