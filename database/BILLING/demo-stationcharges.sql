-- What the station posted reaches the patient's bill as billing takes it: the services on the station's charge
-- list, and the drugs and supplies on the stock card (a return on a memo as the line that takes it off again).
INSERT INTO tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, UserID, LocationID) VALUES
    ('2612001', 'IC0000101', 'PH', 'MED02', 2, 760, DATEADD('day', -2, GETDATE()), 'N1001', 'MPHARM'),
    ('2612001', 'IC0000102', 'IC', 'MVEN', 1, 3000, DATEADD('day', -1, GETDATE()), 'N1001', NULL),
    ('2612001', 'IC0000103', 'CS', 'CSR01', -5, -90, DATEADD('hour', -5, GETDATE()), 'N1001', 'CSR'),
    ('2612001', 'CS-200114', 'CS', 'CSR01', 10, 210, DATEADD('day', -2, GETDATE()), 'N1001', 'CSR'),
    ('2612001', 'PH-100231', 'PC', 'MED02', -1, -450, DATEADD('day', -1, GETDATE()), 'N1002', 'MPHARM'),
    ('2612007', 'PH-100240', 'PH', 'MED01', 8, 70, DATEADD('hour', -50, GETDATE()), 'N1001', 'MPHARM'),
    ('2612007', 'PH-100241', 'PH', 'MED05', 3, 1170, DATEADD('hour', -49, GETDATE()), 'N1001', 'MPHARM'),
    ('2612007', 'PH-100255', 'PH', 'MED03', 4, 2600, DATEADD('hour', -26, GETDATE()), 'N1002', 'MPHARM'),
    ('2612007', 'PH-100255', 'PC', 'MED03', -1, -650, DATEADD('hour', -3, GETDATE()), 'N1002', 'MPHARM'),
    ('2612013', 'PH-100301', 'PH', '10011', 4, 1140, DATEADD('hour', -40, GETDATE()), 'N1001', '20'),
    ('2612013', 'PH-100301', 'PH', '10014', 6, 231, DATEADD('hour', -40, GETDATE()), 'N1001', '20'),
    ('2612013', 'PH-100318', 'PH', '10014', 4, 154, DATEADD('hour', -20, GETDATE()), 'N1002', '20'),
    ('2612013', 'CS-200151', 'CS', '20012', 3, 285, DATEADD('hour', -30, GETDATE()), 'N1001', '21'),
    ('2612013', 'CS-200151', 'CS', '20011', 20, 240, DATEADD('hour', -30, GETDATE()), 'N1001', '21');
