-- A year of room-transfer notices between the stations, all answered but the last few.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)
INSERT INTO tbRoom_Transfer_Communication (HospNum, IDNum, OriginalRoomID, DestinationRoomID, OriginalStationID,
                                           DestinationStationID, TransferDate, RequestBy, RecordStatus, ReceivedDate)
SELECT printf('B%07d', 1 + i % 200000), printf('%07d', 3000000 + 1 + i % 200000), printf('R%04d', i % 2000),
       printf('R%04d', (i * 7) % 2000), (i % 9) || 'F', CASE WHEN i % 10 = 0 THEN 'ICU' ELSE ((i + 3) % 9) || 'F' END,
       strftime('%Y-%m-%d %H:%M:%S.000', 'now', 'localtime', '-' || (i * 315) || ' seconds'), 'N1001',
       CASE WHEN i > 30 THEN 'C' END, strftime('%Y-%m-%d %H:%M:%S.000', 'now', 'localtime', '-' || (i * 315) || ' seconds')
FROM n;
