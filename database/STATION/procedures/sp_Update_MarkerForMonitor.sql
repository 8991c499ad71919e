-- The admission's latest readings and protocol; the next set falls due one protocol interval from now.
CREATE PROCEDURE sp_Update_MarkerForMonitor @IdNum, @BP, @Temperature, @PulseRate, @RespRate, @UserID, @Protocol,
    @ProcItemID, @Status AS
INSERT INTO tbNurseMonitorMarker (IDNUM) SELECT @IdNum WHERE NOT EXISTS (SELECT 1 FROM tbNurseMonitorMarker
                                                                         WHERE IDNUM = @IdNum);
UPDATE tbNurseMonitorMarker
SET BP = @BP, TEMPERATURE = @Temperature, PULSERATE = @PulseRate, RESPRATE = @RespRate, UserID = @UserID,
    Protocol = @Protocol, ProcItemID = @ProcItemID, Status = @Status, LastUpdate = GETDATE(),
    NextDue = DATEADD(minute, CASE @ProcItemID WHEN '1' THEN 480 WHEN '2' THEN 60 WHEN '3' THEN 120
                                               WHEN '4' THEN 240 WHEN '5' THEN 15 WHEN '6' THEN 30
                                               WHEN '7' THEN 5 WHEN '8' THEN 10 ELSE 60 END, GETDATE())
WHERE IDNUM = @IdNum;
