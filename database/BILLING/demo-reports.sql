-- More of the picked patients' accounts for the ledger: daily room and service charges, and what was paid.
INSERT INTO tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, UserID) VALUES
    ('2612008', 'RB-0003101', 'IC', 'ROOM', 1, 6500, DATEADD('day', -3, GETDATE()), 'ADM01'),
    ('2612008', 'ICU-0001190', 'IC', 'CVPM', 1, 1550, DATEADD('hour', -70, GETDATE()), 'N1001'),
    ('2612008', 'LB-0051102', 'LB', 'TROP', 1, 2400, DATEADD('hour', -69, GETDATE()), 'N1002'),
    ('2612008', 'RB-0003122', 'IC', 'ROOM', 1, 6500, DATEADD('day', -2, GETDATE()), 'ADM01'),
    ('2612008', 'HS-0007710', 'HS', '2DEC', 1, 4700, DATEADD('hour', -30, GETDATE()), 'HS01'),
    ('2612008', 'RB-0003140', 'IC', 'ROOM', 1, 6500, DATEADD('day', -1, GETDATE()), 'ADM01'),
    ('2612008', 'CS-200190', 'CS', 'CSR04', 1, 4800, DATEADD('hour', -20, GETDATE()), 'N1001'),
    ('2612008', 'XR-0030881', 'XR', 'CXRP', 1, 1200, DATEADD('hour', -8, GETDATE()), 'XRAY01'),
    ('2612010', 'RB-0003123', 'IC', 'ROOM', 1, 6500, DATEADD('day', -2, GETDATE()), 'ADM01'),
    ('2612010', 'RB-0003141', 'IC', 'ROOM', 1, 6500, DATEADD('day', -1, GETDATE()), 'ADM01'),
    ('2612010', 'PH-100260', 'PH', 'MED04', 3, 8100, DATEADD('hour', -18, GETDATE()), 'N1002');

INSERT INTO tbBillPayments (IDNum, ORNumber, PaymentDate, PaymentType, Amount, UserID) VALUES
    ('2612008', 'OR-0458812', DATEADD('hour', -71, GETDATE()), 'DEPOSIT', 20000, 'CASH02'),
    ('2612008', 'OR-0459030', DATEADD('hour', -22, GETDATE()), 'PARTIAL PAYMENT', 15000, 'CASH01'),
    ('2612008', 'CM-000051', DATEADD('day', -1, GETDATE()), 'CREDIT MEMO', 450, 'PHA02'),
    ('2612010', 'OR-0458901', DATEADD('hour', -47, GETDATE()), 'DEPOSIT', 10000, 'CASH02');
