-- One request: the communication-file row with the next request number, taken from the counter inside the
-- caller's transaction, then its log-book row. Answers nothing, as the hospital's does: its callers look the new
-- request up in the communication file.
-- The exam orders send twenty-seven arguments, a 28th being the schedule date; at the one site that sends six more
-- (28 to 33, the last whether to include the previous sample), the schedule date comes 34th. The medicine and
-- supply requests send twenty-three, the seventh their dosage.
CREATE PROCEDURE Nurse_AppendNurseLogBook @HospNum, @IdNum, @PatientType, @ItemID, @Amount, @Quantity, @Dosage,
    @SectionID, @RequestDate, @RevenueID, @DoctorID, @Blank2, @UserID, @Remarks, @Description, @StationID, @Stat,
    @Zero, @Specimen, @TransplantCode, @DialysisCode, @AMPickUp, @DoctorName, @Portable = NULL, @Reason = NULL,
    @Empty1 = NULL, @Empty2 = NULL,
    @Arg28 = NULL, @Empty4 = NULL, @Number1 = NULL, @Number2 = NULL, @Empty5 = NULL, @IncludePrevious = NULL,
    @ScheduleDate = NULL AS
INSERT INTO tbNurseRequestCounter (ID, LastNumber)
SELECT 1, (SELECT COALESCE(MAX(CAST(substr(RequestNum, 7) AS INTEGER)), 0) FROM tbNurseCommunicationFile
           WHERE RequestNum LIKE 'RQ-__-%')
WHERE NOT EXISTS (SELECT 1 FROM tbNurseRequestCounter WHERE ID = 1);
UPDATE tbNurseRequestCounter SET LastNumber = LastNumber + 1 WHERE ID = 1;
INSERT INTO tbNurseCommunicationFile (RequestNum, IDNum, RevenueID, ItemID, StationID, RecordStatus, RequestDate,
                                      RequestBy)
SELECT printf('RQ-%s-%06d', substr(GETDATE(), 3, 2), LastNumber), @IdNum, @RevenueID, @ItemID, @StationID, '',
       GETDATE(), @UserID
FROM tbNurseRequestCounter WHERE ID = 1;
INSERT INTO tbNurseLogBook (IDNum, RequestNum, RevenueID, ItemID, Quantity, Amount, RecordStatus, StationID, UserID,
                            TransDate, HospNum, PatientType, SectionID, DoctorID, DoctorName, Remarks, Description,
                            Stat, Specimen, TransplantCode, DialysisCode, AMPickUp, Portable, Reason,
                            IncludePrevious, ScheduleDate, Dosage)
SELECT @IdNum, RequestNum, @RevenueID, @ItemID, @Quantity, @Amount, '', @StationID, @UserID, RequestDate, @HospNum,
       @PatientType, @SectionID, @DoctorID, @DoctorName, @Remarks, @Description, @Stat, @Specimen, @TransplantCode,
       @DialysisCode, @AMPickUp, @Portable, @Reason, @IncludePrevious,
       CASE WHEN @Number1 IS NULL THEN NULLIF(@Arg28, '') ELSE @ScheduleDate END, NULLIF(TRIM(@Dosage), '')
FROM tbNurseCommunicationFile WHERE rowid = last_insert_rowid();
