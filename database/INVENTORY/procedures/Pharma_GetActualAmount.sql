-- The unit amount an item was charged at on a charge slip: what its issue lines cost, over their quantity.
CREATE PROCEDURE Pharma_GetActualAmount @ChargeSlip, @ItemID AS
SELECT Amount FROM (
    SELECT ROUND(SUM(Amount) * 1.0 / SUM(Quantity), 2) AS Amount
    FROM tbInvStockCard
    WHERE RefNum = @ChargeSlip AND ItemID = @ItemID AND CreditMemoNum IS NULL AND Quantity > 0
) WHERE Amount IS NOT NULL;
