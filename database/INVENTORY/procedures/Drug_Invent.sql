CREATE PROCEDURE Drug_Invent @LocationID, @ItemID AS
SELECT OnHand FROM INVENTORY..tbInvStock WHERE LocationID = @LocationID AND ItemID = @ItemID;
