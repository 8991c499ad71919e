CREATE PROCEDURE sp_Nurse_Save_NotificationForRoomTransfer @HospNum, @IdNum, @UserID, @OldRoomID, @StationID, @NewRoomID, @NewStationID, @RoomRate AS
-- The sending station's notice: pending (empty status) until the receiving station confirms or revokes it. The
-- notice keeps the room the patient keeps, if any (WithMR).
INSERT INTO PATIENT_DATA.tbRoom_Transfer_Communication (IDNum, HospNum, OriginalRoomID, DestinationRoomID, TransferDate,
                                                        RecordStatus, OriginalStationID, DestinationStationID, RequestBy,
                                                        WithMR)
VALUES (@IdNum, @HospNum, @OldRoomID, @NewRoomID, GETDATE(), '', @StationID, @NewStationID, @UserID,
        CASE WHEN EXISTS (SELECT 1 FROM tbNurseMaintainedRoom WHERE IDNum = @IdNum AND RecordStatus = 'A') THEN 1 ELSE 0 END);
INSERT INTO tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID)
VALUES (@IdNum, GETDATE(), 'Room transfer notice sent: ' || @OldRoomID || ' to ' || @NewRoomID || ' (' || @NewStationID || ')',
        @UserID, HOST_NAME(), @StationID);
