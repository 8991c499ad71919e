-- One medicine or supply line of the slip being saved; the save marks its lines with the slip number.
CREATE PROCEDURE sp_ICU_SaveChargePrint @ItemID, @Amount, @Quantity, @RevenueID, @Description AS
INSERT INTO tbICUChargePrint (ChargeSlip, ItemID, Amount, Quantity, RevenueID, Description)
VALUES (NULL, @ItemID, CAST(@Amount AS NUMERIC), CAST(@Quantity AS NUMERIC), @RevenueID, @Description);
