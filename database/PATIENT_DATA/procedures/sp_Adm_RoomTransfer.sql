CREATE PROCEDURE sp_Adm_RoomTransfer @IdNum, @NewRoomID, @TransferDate, @UserID, @RoomRate, @Posted, @RoomIn = NULL, @StationID = NULL AS
-- Admitting's room transfer: the open admission moves to the new room from the given time on.
INSERT INTO tbAdmRoomTransfer (IDNum, FromRoomID, ToRoomID, TransferDate, RoomRate, RoomIn, UserID)
SELECT IDNum, RoomID, @NewRoomID, @TransferDate, @RoomRate, COALESCE(@RoomIn, '0'), @UserID
FROM tbPatient WHERE IDNum = @IdNum AND DcrDate IS NULL;
-- The room file follows the patient: the room left is free again unless another patient still lies in it (a
-- room-in), and the room taken is occupied.
UPDATE BUILD_FILE.tbCoRoom SET Status = 'V'
WHERE RoomID = (SELECT RoomID FROM tbPatient WHERE IDNum = @IdNum AND DcrDate IS NULL)
  AND RoomID <> @NewRoomID
  AND NOT EXISTS (SELECT 1 FROM tbPatient o WHERE o.RoomID = tbCoRoom.RoomID AND o.DcrDate IS NULL AND o.IDNum <> @IdNum);
UPDATE BUILD_FILE.tbCoRoom SET Status = 'O'
WHERE RoomID = @NewRoomID AND EXISTS (SELECT 1 FROM tbPatient WHERE IDNum = @IdNum AND DcrDate IS NULL);
UPDATE tbPatient SET RoomID = @NewRoomID WHERE IDNum = @IdNum AND DcrDate IS NULL;
INSERT INTO STATION.tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID)
VALUES (@IdNum, GETDATE(), 'Room transfer to ' || @NewRoomID || ' at ' || @TransferDate || ', rate ' || @RoomRate
        || CASE WHEN @RoomIn = '1' THEN ', room-in' ELSE '' END, @UserID, HOST_NAME(),
        COALESCE(@StationID, (SELECT StationID FROM BUILD_FILE.tbCoRoom WHERE RoomID = @NewRoomID)));
