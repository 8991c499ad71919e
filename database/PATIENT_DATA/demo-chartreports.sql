-- Room moves of the last days that the receiving station settled: confirmed ('C') or turned back ('R').
INSERT INTO tbRoom_Transfer_Communication (TransNum, IDNum, HospNum, OriginalRoomID, DestinationRoomID, TransferDate,
                                           RecordStatus, ConfirmedBy, ConfirmedDate, OriginalStationID,
                                           DestinationStationID, RequestBy, ReceivedDate) VALUES
    (7701, '2612005', '00100005', 'ICU-02', 'ICU-05', DATEADD('hour', -50, GETDATE()), 'C', 'N1001',
     DATEADD('hour', -49, GETDATE()), 'ICU', 'ICU', 'ADM01', DATEADD('hour', -50, GETDATE())),
    (7702, '2612009', '00100009', 'ICU-04', 'ICU-09', DATEADD('hour', -45, GETDATE()), 'C', 'N1002',
     DATEADD('hour', -44, GETDATE()), 'ICU', 'ICU', 'ADM01', DATEADD('hour', -45, GETDATE())),
    (7703, '2612012', '00100012', 'ICU-09', 'ICU-12', DATEADD('hour', -28, GETDATE()), 'R', 'HN2001',
     DATEADD('hour', -27, GETDATE()), 'ICU', 'ICU', 'ADM02', DATEADD('hour', -28, GETDATE())),
    (7704, '2612008', '00100008', 'ICU-08', '305', DATEADD('hour', -26, GETDATE()), 'C', 'N3001',
     DATEADD('hour', -25, GETDATE()), 'ICU', '3F', 'ADM02', DATEADD('hour', -26, GETDATE())),
    (7705, '2612006', '00100006', '2-14', 'ICU-06', DATEADD('hour', -7, GETDATE()), 'C', 'N1001',
     DATEADD('hour', -6, GETDATE()), '2F', 'ICU', 'N2001', DATEADD('hour', -7, GETDATE()));
