CREATE PROCEDURE sp_Nurse_Get_RoomClassification @RoomID AS
SELECT RoomClassID FROM BUILD_FILE.tbCoRoom WHERE RoomID = @RoomID;
