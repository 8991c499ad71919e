CREATE PROCEDURE sp_Save_Station_Logs @IdNum, @Remarks, @UserID, @StationID AS
INSERT INTO tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID)
VALUES (@IdNum, GETDATE(), @Remarks, @UserID, HOST_NAME(), @StationID);
