-- A new set of readings with the next transaction number, taken from the counter inside the caller's
-- transaction. The time it was due is the admission's marker as it stood before this set.
CREATE PROCEDURE Nurse_UpdateVitalSigns @IdNum, @TransDate, @BP, @Temperature, @PulseRate, @RespRate, @UserID,
    @O2Sat, @Protocol, @ProcItemID, @Status, @Remarks AS
UPDATE tbNurseVitalSignsCounter SET LastNumber = LastNumber + 1 WHERE ID = 1;
INSERT INTO tbNurseVitalSigns (TRANSNUM, IDNUM, TRANSDATE, BP, TEMPERATURE, PULSERATE, RESPRATE, O2Sat, NInitial,
                               Protocol, ProcItemID, Status, Remarks, ScheduleTime, EncodeDate)
SELECT printf('VS%08d', LastNumber), @IdNum, CONVERT(datetime, @TransDate), @BP, @Temperature, @PulseRate,
       @RespRate, @O2Sat, @UserID, @Protocol, @ProcItemID, @Status, @Remarks,
       (SELECT NextDue FROM tbNurseMonitorMarker WHERE IDNUM = @IdNum), GETDATE()
FROM tbNurseVitalSignsCounter WHERE ID = 1;
