CREATE PROCEDURE sp_Nurse_Revoke_NotificationForRoomTransfer @HospNum, @IdNum, @UserID, @OldRoomID, @NewRoomID AS
-- The pending notice of this move is turned back; the patient stays where they are.
UPDATE PATIENT_DATA.tbRoom_Transfer_Communication
SET RecordStatus = 'R', ConfirmedBy = @UserID, ConfirmedDate = GETDATE()
WHERE HospNum = @HospNum AND IDNum = @IdNum AND OriginalRoomID = @OldRoomID AND DestinationRoomID = @NewRoomID
  AND COALESCE(RecordStatus, '') = '';
INSERT INTO tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID)
VALUES (@IdNum, GETDATE(), 'Room transfer notice revoked: ' || @OldRoomID || ' to ' || @NewRoomID, @UserID,
        HOST_NAME(), 'ICU');
