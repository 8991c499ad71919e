CREATE PROCEDURE sp_BILLING_Consolidate @IdNum, @OPDIDNum, @HospNum, @Balance, @UserID AS
-- The emergency-room visit's unpaid balance is carried into the admission's bill.
INSERT INTO tbBillConsolidation (IDNum, OPDIDNum, HospNum, Balance, UserID, ConsolidatedDate)
VALUES (@IdNum, @OPDIDNum, @HospNum, @Balance, @UserID, GETDATE());
