CREATE PROCEDURE sp_Nurse_Change_Maintained_Room @IdNum, @NewRoomID, @StationID, @RoomRate, @UserID, @OldRoomID AS
-- The admission keeps another room from now on.
UPDATE tbNurseMaintainedRoom SET RoomID = @NewRoomID, StationID = @StationID, RoomRate = @RoomRate,
       UpdatedBy = @UserID, UpdatedDate = GETDATE()
WHERE IDNum = @IdNum AND RecordStatus = 'A';
INSERT INTO tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID)
VALUES (@IdNum, GETDATE(), 'Maintained room changed: ' || COALESCE(@OldRoomID, '') || ' to ' || @NewRoomID, @UserID,
        HOST_NAME(), 'ICU');
