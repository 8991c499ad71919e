CREATE PROCEDURE sp_Nurse_Update_Maintained_Room @IdNum, @UserID, @Status AS
-- Ends the room the patient kept: 'C' revoked, 'R' transferred, 'D' discharged.
UPDATE tbNurseMaintainedRoom SET RecordStatus = @Status, UpdatedBy = @UserID, UpdatedDate = GETDATE()
WHERE IDNum = @IdNum AND RecordStatus = 'A';
