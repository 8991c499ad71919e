CREATE PROCEDURE sp_Nurse_Get_Pending_NotificationOfRoomTransfer @StationCode AS
-- The notices this station sent that the receiving station has not answered yet.
SELECT m.LastName || ', ' || m.FirstName || ' ' || COALESCE(m.MiddleName, '') AS Patient, n.HospNum, n.IDNum AS IdNum,
       n.TransferDate AS Requestdate, n.OriginalRoomID AS "From Room", n.DestinationRoomID AS "To Room",
       c.RoomRate AS "Room Rate", n.WithMR
FROM PATIENT_DATA..tbRoom_Transfer_Communication n
LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = n.HospNum
LEFT JOIN BUILD_FILE..tbCoRoom r ON r.RoomID = n.DestinationRoomID
LEFT JOIN BUILD_FILE..tbCoRoomClass c ON c.RoomClassID = r.RoomClassID
WHERE n.OriginalStationID = @StationCode AND (n.RecordStatus IS NULL OR n.RecordStatus = '')
ORDER BY n.TransferDate;
