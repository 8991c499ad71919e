CREATE PROCEDURE Drug_Invent @LocationID, @ItemID AS
SELECT ItemID, LocationID, OnHand FROM INVENTORY..tbInvStock WHERE LocationID = @LocationID AND ItemID = @ItemID;
