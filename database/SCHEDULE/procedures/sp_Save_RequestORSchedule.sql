-- One station's request for an operating-room slot, waiting for the operating room's confirmation.
CREATE PROCEDURE sp_Save_RequestORSchedule @ScheduleDate, @Description, @StartTime, @IdNum, @UserID, @ProcedureCode,
    @SurgeonCode, @AnesthesiologistCode, @HospNum, @StationID, @Remarks AS
INSERT INTO tbORScheduleRequest (ScheduleDate, Description, StartTime, IDNum, UserID, ProcedureCode, SurgeonCode,
                                 AnesthesiologistCode, HospNum, StationID, Remarks, Status, RequestDate)
VALUES (CONVERT(datetime, @ScheduleDate), @Description, CONVERT(datetime, @StartTime), @IdNum, @UserID,
        @ProcedureCode, @SurgeonCode, @AnesthesiologistCode, @HospNum, @StationID, @Remarks, 'Pending', GETDATE());
