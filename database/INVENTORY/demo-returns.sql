-- 2612014 waits for the pharmacy to take back two vials; 2612001's return was received.
INSERT INTO tbPharmaCommunication (IDNum, ItemID, RevenueID, Quantity, RecordStatus, RequestDate, UserID) VALUES
    ('2612014', 'MED03', 'PH', 2, NULL, DATEADD('hour', -3, GETDATE()), 'N1002'),
    ('2612001', 'MED02', 'PH', 1, 'R', DATEADD('day', -1, GETDATE()), 'N1001');
