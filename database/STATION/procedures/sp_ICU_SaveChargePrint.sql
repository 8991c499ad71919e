-- One stock line of the slip being printed.
CREATE PROCEDURE sp_ICU_SaveChargePrint @ItemID, @Amount, @Quantity, @RevenueID, @Description AS
INSERT INTO tbICUChargePrint (ItemID, Amount, Quantity, RevenueID, Description)
VALUES (@ItemID, CAST(@Amount AS NUMERIC), CAST(@Quantity AS NUMERIC), @RevenueID, @Description);
