-- The pharmacy's issues to bed ICU-07 since she came, which the nurses give from the administration record; each is
-- on her bill under its slip (BILLING demo-fund.sql and demo-stationcharges.sql), a return under the returns' code.
-- The lines carry their own sequence numbers, far above the generated ones, so the station's rows can name them.
INSERT INTO tbInvStockCard (RefNum, IdNum, ItemID, LocationID, Quantity, Amount, CreditMemoNum, TransDate, HospNum,
                            UserID, StationCode, RevenueID, SequenceNumber) VALUES
    ('PH-100190', '2612007', 'MED04', 'MPHARM', 4, 8300, NULL, DATEADD('day', -4, GETDATE()), '00100007', 'N1001',
     'ICU', 'PH', 90005),
    ('PH-100240', '2612007', 'MED01', 'MPHARM', 8, 70, NULL, DATEADD('hour', -50, GETDATE()), '00100007', 'N1001',
     'ICU', 'PH', 90001),
    ('PH-100241', '2612007', 'MED05', 'MPHARM', 3, 1170, NULL, DATEADD('hour', -49, GETDATE()), '00100007', 'N1001',
     'ICU', 'PH', 90002),
    ('PH-100255', '2612007', 'MED03', 'MPHARM', 4, 2600, NULL, DATEADD('hour', -26, GETDATE()), '00100007', 'N1002',
     'ICU', 'PH', 90003),
    ('PH-100255', '2612007', 'MED03', 'MPHARM', -1, -650, 'CM-000060', DATEADD('hour', -3, GETDATE()), '00100007',
     'N1002', 'ICU', 'PC', 90004);
