-- A claim slip of 2612003, billed when she went home, waits to be printed at the station; an older one, of a patient
-- billed in October, was printed. Each claims the account's bill as it stood when billing closed it.
INSERT INTO tbBillClaimSlip (ClaimSlipNum, IDNum, HospNum, BillDate, Amount, PreparedBy, NurseID, Status) VALUES
    (26001, '2612003', '00100003', DATEADD('hour', -20, GETDATE()),
     (SELECT SUM(Amount) FROM tbBillDailyBill WHERE IDNum = '2612003' AND TransDate <= DATEADD('hour', -20, GETDATE())),
     'BILL02', NULL, NULL),
    (25988, '2610101', '00100031', DATEADD('day', -50, GETDATE()),
     (SELECT SUM(Amount) FROM tbBillDailyBill WHERE IDNum = '2610101' AND TransDate <= DATEADD('day', -50, GETDATE())),
     'BILL01', 'N1001', 'P');
