CREATE PROCEDURE CheckIfPNF @ItemID AS
-- Items on the national formulary.
SELECT ItemID FROM INVENTORY.tbInvMaster WHERE ItemID = @ItemID AND IsPNF = 1;
