CREATE PROCEDURE sp_Nurse_Save_Patient_BillingCheckList @IdNum, @ItemID, @UserID AS
-- One item marked done by the send of the admission's discharge order.
INSERT INTO tbNurse_BillingCheckList (IDNum, ItemID, UserID, TransDate) VALUES (@IdNum, @ItemID, @UserID, GETDATE());
