CREATE PROCEDURE sp_Nurse_Save_NotificationForRoomTransfer @HospNum, @IdNum, @UserID, @OldRoomID, @StationID, @NewRoomID, @NewStationID, @RoomRate AS
-- The sending station's notice: pending (empty status) until the receiving station confirms or revokes it.
INSERT INTO PATIENT_DATA.tbRoom_Transfer_Communication (IDNum, HospNum, OriginalRoomID, DestinationRoomID, TransferDate, RecordStatus)
VALUES (@IdNum, @HospNum, @OldRoomID, @NewRoomID, GETDATE(), '');
INSERT INTO tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID)
VALUES (@IdNum, GETDATE(), 'Room transfer notice sent: ' || @OldRoomID || ' to ' || @NewRoomID || ' (' || @NewStationID || ')',
        @UserID, HOST_NAME(), @StationID);
