-- One returned line for the pharmacy or central supply: pending (empty status) until it takes the items back.
CREATE PROCEDURE sp_Nurse_Save_CreditMemo_CommunicationFile @HospNum, @IdNum, @RevenueID, @ItemID, @QtyIssued,
    @QtyReturned, @Amount, @ChargeSlip, @CreditMemoNum, @Blank, @UserID, @StationCode, @Remarks = '' AS
INSERT INTO INVENTORY.tbPharmaCommunication (IDNum, ItemID, RevenueID, Quantity, RecordStatus, RequestDate, UserID,
    HospNum, ChargeSlip, QtyIssued, Amount, CreditMemo, StationCode, Remarks)
VALUES (@IdNum, @ItemID, @RevenueID, @QtyReturned, '', GETDATE(), @UserID, @HospNum, @ChargeSlip, @QtyIssued, @Amount,
    @CreditMemoNum, @StationCode, @Remarks);
