-- The medicines and supplies posted to 2612002 since the intubation.
INSERT INTO tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, UserID) VALUES
    ('2612002', 'PH-100911', 'PH', 'MED02', 2, 940, DATEADD('hour', -46, GETDATE()), 'N1001'),
    ('2612002', 'PH-100911', 'PH', 'MED05', 3, 1170, DATEADD('hour', -46, GETDATE()), 'N1001'),
    ('2612002', 'PH-100925', 'PH', 'MED03', 4, 2600, DATEADD('hour', -40, GETDATE()), 'N1002'),
    ('2612002', 'PH-100940', 'PH', 'MED01', 6, 52.5, DATEADD('hour', -22, GETDATE()), 'N1002'),
    ('2612002', 'PH-100940', 'PH', 'MED02', 2, 940, DATEADD('hour', -22, GETDATE()), 'N1002'),
    ('2612002', 'PH-100952', 'PH', 'MED06', 1, 5700, DATEADD('hour', -6, GETDATE()), 'N1001'),
    ('2612002', 'CS-200911', 'CS', 'CSR03', 1, 510, DATEADD('hour', -47, GETDATE()), 'N1001'),
    ('2612002', 'CS-200911', 'CS', 'CSR01', 10, 215, DATEADD('hour', -47, GETDATE()), 'N1001'),
    ('2612002', 'CS-200926', 'CS', 'CSR02', 1, 175, DATEADD('hour', -38, GETDATE()), 'N1002'),
    ('2612002', 'CS-200941', 'CS', 'CSR01', 6, 129, DATEADD('hour', -21, GETDATE()), 'N1002');
