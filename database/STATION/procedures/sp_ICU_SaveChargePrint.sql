-- One stock line of the slip being printed, under the slip's number.
CREATE PROCEDURE sp_ICU_SaveChargePrint @ItemID, @Amount, @Quantity, @RevenueID, @Description, @ChargeSlip = NULL AS
INSERT INTO tbICUChargePrint (ChargeSlip, ItemID, RevenueID, Description, Quantity, Amount, TransDate)
VALUES (@ChargeSlip, @ItemID, @RevenueID, @Description, CAST(@Quantity AS NUMERIC), CAST(@Amount AS NUMERIC),
        GETDATE());
