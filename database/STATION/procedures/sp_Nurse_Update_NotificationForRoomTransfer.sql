CREATE PROCEDURE sp_Nurse_Update_NotificationForRoomTransfer @HospNum, @IdNum, @UserID, @OldRoomID, @NewRoomID, @TransNum, @Answer AS
-- The receiving station's answer to a room transfer made by admitting: 1 confirms it, 2 revokes it.
UPDATE PATIENT_DATA.tbRoom_Transfer_Communication
SET RecordStatus = CASE WHEN @Answer = 1 THEN 'C' ELSE 'R' END, ConfirmedBy = @UserID, ConfirmedDate = GETDATE()
WHERE TransNum = @TransNum AND IDNum = @IdNum AND IFNULL(RecordStatus, '') = '';
INSERT INTO tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID)
SELECT @IdNum, GETDATE(),
       CASE WHEN @Answer = 1 THEN 'Room transfer confirmed: ' ELSE 'Room transfer revoked: ' END
           || @OldRoomID || ' to ' || @NewRoomID, @UserID, HOST_NAME(), 'ICU';
