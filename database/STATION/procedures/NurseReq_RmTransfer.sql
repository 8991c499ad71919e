CREATE PROCEDURE NurseReq_RmTransfer @IdNum, @NewRoomID, @TransferDate, @UserID, @RoomRate, @Posted AS
-- A room transfer asked of admitting; the request stays pending ('P') until admitting moves the patient.
INSERT INTO tbRoomTransferRequest (IDNum, RoomFrom, RoomTo, StationFrom, StationTo, RequestDate, RecordStatus)
SELECT P.IDNum, P.RoomID, @NewRoomID, RF.StationID, RT.StationID, @TransferDate, 'P'
FROM PATIENT_DATA.tbPatient P
LEFT JOIN BUILD_FILE.tbCoRoom RF ON RF.RoomID = P.RoomID
LEFT JOIN BUILD_FILE.tbCoRoom RT ON RT.RoomID = @NewRoomID
WHERE P.IDNum = @IdNum;
