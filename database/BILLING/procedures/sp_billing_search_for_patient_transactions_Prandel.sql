CREATE PROCEDURE sp_billing_search_for_patient_transactions_Prandel @IdNum, @Other AS
SELECT RevenueID, Amount, ItemID, HemoRequest AS hemorequest, LocationID, DrCr, LGRP
FROM BILLING..tbBillDailyBill WHERE IDNum = @IdNum
UNION ALL
SELECT RevenueID, Amount, ItemID, NULL AS hemorequest, NULL AS LocationID, DrCr, LGRP
FROM BILLING..tbBillCredit WHERE IDNum = @IdNum;
