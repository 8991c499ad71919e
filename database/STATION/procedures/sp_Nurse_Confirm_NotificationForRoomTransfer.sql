CREATE PROCEDURE sp_Nurse_Confirm_NotificationForRoomTransfer @HospNum, @IdNum, @UserID, @OldRoomID, @NewRoomID AS
-- The receiving station takes the patient in: the pending notice of this move is confirmed.
UPDATE PATIENT_DATA.tbRoom_Transfer_Communication
SET RecordStatus = 'C', ConfirmedBy = @UserID, ConfirmedDate = GETDATE()
WHERE HospNum = @HospNum AND IDNum = @IdNum AND OriginalRoomID = @OldRoomID AND DestinationRoomID = @NewRoomID
  AND COALESCE(RecordStatus, '') = '';
INSERT INTO tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID)
VALUES (@IdNum, GETDATE(), 'Room transfer notice confirmed: ' || @OldRoomID || ' to ' || @NewRoomID, @UserID,
        HOST_NAME(), 'ICU');
