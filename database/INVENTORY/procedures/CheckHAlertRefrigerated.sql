-- The pharmacy's tags of an item, for the notice the nurse sees when she requests it.
CREATE PROCEDURE CheckHAlertRefrigerated @ItemID AS
SELECT HighAlert, Refrigerated FROM tbInvMaster WHERE ItemID = @ItemID;
