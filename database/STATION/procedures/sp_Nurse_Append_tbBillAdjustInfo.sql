-- The station's note of an adjustment (a bypassed cash-basis condition, a revoked charge, a return), and billing's
-- record of it under its reference number.
CREATE PROCEDURE sp_Nurse_Append_tbBillAdjustInfo @IdNum, @RevenueID, @ItemID, @Amount, @SupervisorID, @Quantity,
    @RequestNum, @Remarks AS
INSERT INTO STATION..tbBillAdjustInfo (IDNum, RevenueID, ItemID, Amount, SupervisorID, Quantity, RequestNum, Remarks, TransDate)
VALUES (@IdNum, @RevenueID, @ItemID, @Amount, @SupervisorID, @Quantity, @RequestNum, @Remarks, GETDATE());
INSERT INTO BILLING..tbBillAdjustInfo (IDNum, RefNum, RevenueID, ItemID, Amount, Quantity, SupervisorID, Remarks,
    TransDate)
VALUES (@IdNum, @RequestNum, @RevenueID, @ItemID, @Amount, @Quantity, @SupervisorID, @Remarks, GETDATE());
