CREATE PROCEDURE sp_Nurse_Check_Maintained_Room @IdNum AS
SELECT IDNum, RoomID FROM tbNurseMaintainedRoom WHERE IDNum = @IdNum AND RecordStatus = 'A';
