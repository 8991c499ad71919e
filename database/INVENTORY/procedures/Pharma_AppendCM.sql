CREATE PROCEDURE Pharma_AppendCM @strUserID, @strRefNum, @strDescription, @intQuantity, @monQuantity, @strChargeSlip,
                                 @intQtyIssued, @strIdNum AS
INSERT INTO tbInvCreditMemo (UserID, RefNum, Description, Quantity, Amount, ChargeSlip, QtyIssued, IdNum, TransDate)
VALUES (@strUserID, @strRefNum, @strDescription, @intQuantity, @monQuantity, @strChargeSlip, @intQtyIssued, @strIdNum,
        GETDATE());
