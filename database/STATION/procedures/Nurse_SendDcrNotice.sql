CREATE PROCEDURE Nurse_SendDcrNotice @IdNum, @UserID, @SendDate, @OrderDate, @BillUpTo, @OperationDate, @FinalDiagnosis, @Procedures, @MedicalFees, @Remarks, @Status, @PatientName, @PatientType, @Reference, @AutoOrderTime AS
-- One discharge order per admission: a save ('S') or a final send ('F') replaces what the station wrote before.
-- With the automatic order time the server's clock is the order's time, kept from the first save.
UPDATE tbNurseDischargeNotice SET
    RecordStatus = @Status, NoticeDate = TODATE(@SendDate), UserID = @UserID,
    OrderedDate = CASE WHEN @AutoOrderTime = 1 THEN IFNULL(OrderedDate, GETDATE()) ELSE TODATE(@OrderDate) END,
    BillUpTo = TODATE(@BillUpTo),
    OperationDate = CASE WHEN TRIM(IFNULL(@Procedures, '')) = '' THEN NULL ELSE TODATE(@OperationDate) END,
    procedures = @Procedures, FinalDiagnosis = @FinalDiagnosis, MedicalFees = @MedicalFees, Remarks = @Remarks,
    PatientName = @PatientName, PatientType = @PatientType, AutoOrderTime = @AutoOrderTime
WHERE IDNum = @IdNum AND IFNULL(RecordStatus, '') <> 'C';
INSERT INTO tbNurseDischargeNotice (IDNum, RecordStatus, NoticeDate, StationID, UserID, OrderedDate, BillUpTo,
    OperationDate, procedures, FinalDiagnosis, MedicalFees, Remarks, PatientName, PatientType, AutoOrderTime)
SELECT @IdNum, @Status, TODATE(@SendDate),
       IFNULL((SELECT r.StationID FROM PATIENT_DATA.tbPatient p JOIN BUILD_FILE.tbCoRoom r ON r.RoomID = p.RoomID
               WHERE p.IDNum = @IdNum), 'ICU'),
       @UserID, CASE WHEN @AutoOrderTime = 1 THEN GETDATE() ELSE TODATE(@OrderDate) END, TODATE(@BillUpTo),
       CASE WHEN TRIM(IFNULL(@Procedures, '')) = '' THEN NULL ELSE TODATE(@OperationDate) END,
       @Procedures, @FinalDiagnosis, @MedicalFees, @Remarks, @PatientName, @PatientType, @AutoOrderTime
WHERE NOT EXISTS (SELECT 1 FROM tbNurseDischargeNotice WHERE IDNum = @IdNum AND IFNULL(RecordStatus, '') <> 'C');
