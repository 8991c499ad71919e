CREATE PROCEDURE AddAdditionalERFee @OPDIDNum AS
-- The emergency room's additional fee on the visit the patient came in through.
INSERT INTO BILLING..tbBillOPDailyOut (IDNum, RefNum, RevenueID, ItemID, Amount, TransDate)
VALUES (@OPDIDNum, 'ERFEE', 'ER', 'ERADDFEE', 500, GETDATE());
