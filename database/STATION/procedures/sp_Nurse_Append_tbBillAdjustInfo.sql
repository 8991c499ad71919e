-- The note billing reads when a supervisor let a request through the cash-basis condition.
CREATE PROCEDURE sp_Nurse_Append_tbBillAdjustInfo @IdNum, @RevenueID, @ItemID, @Amount, @SupervisorID, @Quantity,
    @RequestNum, @Remarks AS
INSERT INTO tbBillAdjustInfo (IDNum, RevenueID, ItemID, Amount, SupervisorID, Quantity, RequestNum, Remarks, TransDate)
VALUES (@IdNum, @RevenueID, @ItemID, @Amount, @SupervisorID, @Quantity, @RequestNum, @Remarks, GETDATE());
