CREATE PROCEDURE sp_Nurse_Process_Pending_NotificationOfRoomTransfer @StationCode, @Kind = 1 AS
-- Pending room-transfer notices: kind 1 those other stations addressed to this one (marked received on the way),
-- kind 2 those this station sent. Columns by position: name, hospital and admission numbers, request time, rooms
-- from and to, the new room's rate, the requester, sending and receiving stations, notice number.
UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET ReceivedDate = GETDATE(), ReceivedHost = HOST_NAME()
WHERE COALESCE(@Kind, 1) = 1 AND DestinationStationID = @StationCode AND (RecordStatus IS NULL OR RecordStatus = '')
  AND ReceivedDate IS NULL;
SELECT m.LastName || ', ' || m.FirstName || ' ' || COALESCE(m.MiddleName, '') AS PatientName, n.HospNum, n.IDNum,
       n.TransferDate AS RequestDate, n.OriginalRoomID, n.DestinationRoomID, c.RoomRate, n.RequestBy,
       n.OriginalStationID, n.DestinationStationID, n.TransNum
FROM PATIENT_DATA..tbRoom_Transfer_Communication n
LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = n.HospNum
LEFT JOIN BUILD_FILE..tbCoRoom r ON r.RoomID = n.DestinationRoomID
LEFT JOIN BUILD_FILE..tbCoRoomClass c ON c.RoomClassID = r.RoomClassID
WHERE (n.RecordStatus IS NULL OR n.RecordStatus = '')
  AND ((COALESCE(@Kind, 1) = 1 AND n.DestinationStationID = @StationCode)
       OR (COALESCE(@Kind, 1) <> 1 AND n.OriginalStationID = @StationCode))
ORDER BY n.TransferDate;
