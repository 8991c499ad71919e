-- One request: the communication-file row with the next request number, taken inside the caller's transaction,
-- then its log-book row. Answers the request number.
CREATE PROCEDURE Nurse_AppendNurseLogBook @HospNum, @IdNum, @PatientType, @ItemID, @Amount, @Quantity, @Blank1,
    @SectionID, @RequestDate, @RevenueID, @DoctorID, @Blank2, @UserID, @Remarks, @Description, @StationID, @Stat,
    @Zero, @Specimen, @TransplantCode, @DialysisCode, @AMPickUp, @DoctorName, @Portable, @Reason, @Empty1, @Empty2,
    @Extra1, @Extra2, @Number1, @Number2, @Empty3, @IncludePrevious, @ScheduleDate AS
INSERT INTO tbNurseCommunicationFile (RequestNum, IDNum, RevenueID, ItemID, StationID, RecordStatus, RequestDate,
                                      RequestBy)
SELECT printf('RQ-%s-%06d', substr(GETDATE(), 3, 2), COALESCE(MAX(CAST(substr(RequestNum, 7) AS INTEGER)), 0) + 1),
       @IdNum, @RevenueID, @ItemID, @StationID, '', GETDATE(), @UserID
FROM tbNurseCommunicationFile WHERE RequestNum LIKE 'RQ-__-%';
INSERT INTO tbNurseLogBook (IDNum, RequestNum, RevenueID, ItemID, Quantity, Amount, RecordStatus, StationID, UserID,
                            TransDate, HospNum, PatientType, SectionID, DoctorID, DoctorName, Remarks, Description,
                            Stat, Specimen, TransplantCode, DialysisCode, AMPickUp, Portable, Reason,
                            IncludePrevious, ScheduleDate)
SELECT @IdNum, RequestNum, @RevenueID, @ItemID, @Quantity, @Amount, '', @StationID, @UserID, RequestDate, @HospNum,
       @PatientType, @SectionID, @DoctorID, @DoctorName, @Remarks, @Description, @Stat, @Specimen, @TransplantCode,
       @DialysisCode, @AMPickUp, @Portable, @Reason, @IncludePrevious, @ScheduleDate
FROM tbNurseCommunicationFile WHERE rowid = last_insert_rowid();
SELECT RequestNum FROM tbNurseLogBook WHERE rowid = last_insert_rowid();
