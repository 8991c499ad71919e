-- A claim slip of 2612007 waits to be printed at the station; an older one was printed.
INSERT INTO tbBillClaimSlip (ClaimSlipNum, IDNum, HospNum, BillDate, Amount, PreparedBy, NurseID, Status) VALUES
    (26001, '2612007', '00100007', DATEADD('hour', -1, GETDATE()), 48250.75, 'BILL02', NULL, NULL),
    (25988, '2612001', '00100001', DATEADD('day', -1, GETDATE()), 12100.00, 'BILL01', 'N1001', 'P');
