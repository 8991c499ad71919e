CREATE PROCEDURE sp_Nurse_Check_Maintained_Room @IdNum AS
-- The room still kept for the admission ('A'), with its station and rate; the kept room's own station and rate when
-- the row does not carry them.
SELECT k.RoomID AS OldRoomID, COALESCE(k.StationID, r.StationID, '') AS Station,
       COALESCE(k.RoomRate, c.RoomRate) AS RoomRate
FROM tbNurseMaintainedRoom k
LEFT JOIN BUILD_FILE..tbCoRoom r ON r.RoomID = k.RoomID
LEFT JOIN BUILD_FILE..tbCoRoomClass c ON c.RoomClassID = r.RoomClassID
WHERE k.IDNum = @IdNum AND k.RecordStatus = 'A';
