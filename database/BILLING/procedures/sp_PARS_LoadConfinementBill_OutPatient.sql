CREATE PROCEDURE sp_PARS_LoadConfinementBill_OutPatient @OPDIDNum AS
-- An out-patient visit's bill: its charges and what was paid on it.
SELECT (SELECT COALESCE(SUM(Amount), 0) FROM tbBillOPDailyOut WHERE IDNum = @OPDIDNum) AS HospitalBill,
       (SELECT COALESCE(SUM(Amount), 0) FROM tbBillPayments WHERE IDNum = @OPDIDNum) AS TotalPayment
WHERE EXISTS (SELECT 1 FROM tbBillOPDailyOut WHERE IDNum = @OPDIDNum);
