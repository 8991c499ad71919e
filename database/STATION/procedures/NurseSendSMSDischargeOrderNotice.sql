-- Queues the notice to the doctor that the patient's discharge order has gone to billing; the hospital's SMS gateway
-- sends what waits here.
CREATE PROCEDURE NurseSendSMSDischargeOrderNotice @DoctorName, @PatientName, @IdNum, @CellphoneNo, @UserID AS
INSERT INTO tbNurseSMSOutbox (IDNum, DoctorName, PatientName, CellphoneNo, Message, UserID, Hostname, QueuedDate)
VALUES (@IdNum, TRIM(@DoctorName), TRIM(REPLACE(@PatientName, 'Patient :', '')), @CellphoneNo,
        'Good day, Dr. ' || TRIM(@DoctorName) || '. The discharge order of ' ||
        TRIM(REPLACE(@PatientName, 'Patient :', '')) || ' (Adm. No. ' || TRIM(@IdNum) ||
        ') has been sent to billing. - ICU', @UserID, HOST_NAME(), GETDATE());
