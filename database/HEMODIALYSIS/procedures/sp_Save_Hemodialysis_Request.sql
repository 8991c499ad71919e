-- A ward's notification, under the next request number. A second one while the admission's earlier
-- notification is pending is not written: the unit works one notification of a patient at a time.
CREATE PROCEDURE sp_Save_Hemodialysis_Request @HospNum, @IdNum, @TransDate, @Ward, @Room, @PatientClass, @HemoDate,
    @Duration, @AccessType, @DialyzerID, @ConsultantID, @FellowID, @Diagnosis, @Dialyzate, @Heparin, @Others,
    @ProtamineSulfate, @TransactionType, @PatientType, @TreatmentType, @PriorityLevel, @BFR, @DFR, @UserID AS
INSERT INTO tbHemo_Communication (RequestNum, HospNum, IdNum, TransDate, StationID, RoomID, PatientClass, HemoDate,
                                  Duration, AccessType, DialyzerID, ConsultantID, FellowID, Diagnosis, Dialyzate,
                                  Heparin, Others, ProtamineSulfate, TransactionType, PatientType, TreatmentType,
                                  PriorityLevel, BFR, DFR, UserID, RecordStatus)
SELECT printf('HD-%06d', n.Last + 1), @HospNum, @IdNum, TODATE(@TransDate), @Ward, @Room, @PatientClass,
       TODATE(@HemoDate), @Duration, @AccessType, @DialyzerID, @ConsultantID, @FellowID, @Diagnosis, @Dialyzate,
       @Heparin, @Others, @ProtamineSulfate, @TransactionType, @PatientType, @TreatmentType, @PriorityLevel, @BFR,
       @DFR, @UserID, ''
FROM (SELECT COALESCE(MAX(CAST(substr(RequestNum, 4) AS INTEGER)), 0) AS Last
      FROM tbHemo_Communication WHERE RequestNum LIKE 'HD-%') n
WHERE NOT EXISTS (SELECT 1 FROM tbHemo_Communication WHERE IdNum = @IdNum AND IFNULL(RecordStatus, '') = '');
