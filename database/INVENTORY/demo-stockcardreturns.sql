-- What bed ICU-13 (2612013) was issued from the pharmacy and central supply since the day before, and what the emergency
-- room issued to 2612011's visit 2611201B before it was admitted.
INSERT INTO tbInvStockCard (RefNum, IdNum, ItemID, LocationID, Quantity, Amount, CreditMemoNum, TransDate, HospNum,
                            UserID, StationCode, RevenueID, RoomID) VALUES
    ('PH-100301', '2612013', '10011', '20', 4, 1140, NULL, DATEADD('hour', -40, GETDATE()), '00100014', 'N1001', 'ICU',
     'PH', 'ICU-13'),
    ('PH-100301', '2612013', '10014', '20', 6, 231, NULL, DATEADD('hour', -40, GETDATE()), '00100014', 'N1001', 'ICU',
     'PH', 'ICU-13'),
    ('PH-100318', '2612013', '10014', '20', 4, 154, NULL, DATEADD('hour', -20, GETDATE()), '00100014', 'N1002', 'ICU',
     'PH', 'ICU-13'),
    ('CS-200151', '2612013', '20012', '21', 3, 285, NULL, DATEADD('hour', -30, GETDATE()), '00100014', 'N1001', 'ICU',
     'CS', 'ICU-13'),
    ('CS-200151', '2612013', '20011', '21', 20, 240, NULL, DATEADD('hour', -30, GETDATE()), '00100014', 'N1001', 'ICU',
     'CS', 'ICU-13'),
    ('PH-099870', '2611201B', '10011', '20', 2, 570, NULL, DATEADD('day', -60, GETDATE()), '00100011', 'N1002', 'ER',
     'PH', NULL),
    ('CS-199410', '2611201B', '20013', '21', 2, 150, NULL, DATEADD('day', -60, GETDATE()), '00100011', 'N1002', 'ER',
     'CS', NULL);
