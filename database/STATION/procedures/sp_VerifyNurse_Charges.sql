-- What is still charged of one item of a slip: the posted line with the revocations taken off. No row when the
-- slip holds no such line.
CREATE PROCEDURE sp_VerifyNurse_Charges @IdNum, @ItemID, @RefNum, @RevenueID AS
SELECT SUM(Amount) AS Amount
FROM (SELECT Amount, Quantity FROM tbNurseCharges
      WHERE IDNum = @IdNum AND ItemID = @ItemID AND ChargeSlip = @RefNum AND RevenueID = @RevenueID
      UNION ALL
      SELECT Amount, Quantity FROM INVENTORY.tbInvStockCard
      WHERE IdNum = @IdNum AND ItemID = @ItemID AND RefNum = @RefNum)
HAVING COUNT(*) > 0;
