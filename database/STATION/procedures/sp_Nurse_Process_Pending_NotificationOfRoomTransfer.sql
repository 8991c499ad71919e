CREATE PROCEDURE sp_Nurse_Process_Pending_NotificationOfRoomTransfer @StationCode AS
UPDATE PATIENT_DATA..tbRoom_Transfer_Communication SET ReceivedDate = GETDATE(), ReceivedHost = HOST_NAME()
WHERE DestinationStationID = @StationCode AND (RecordStatus IS NULL OR RecordStatus = '') AND ReceivedDate IS NULL;
SELECT m.LastName || ', ' || m.FirstName || ' ' || COALESCE(m.MiddleName, '') AS PatientName, n.HospNum, n.IDNum,
       n.TransferDate AS RequestDate, n.OriginalRoomID, n.DestinationRoomID, c.RoomRate, n.TransNum, n.OriginalStationID, n.WithMR
FROM PATIENT_DATA..tbRoom_Transfer_Communication n
LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = n.HospNum
LEFT JOIN BUILD_FILE..tbCoRoom r ON r.RoomID = n.DestinationRoomID
LEFT JOIN BUILD_FILE..tbCoRoomClass c ON c.RoomClassID = r.RoomClassID
WHERE n.DestinationStationID = @StationCode AND (n.RecordStatus IS NULL OR n.RecordStatus = '')
ORDER BY n.TransferDate;
