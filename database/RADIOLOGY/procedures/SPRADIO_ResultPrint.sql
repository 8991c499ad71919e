-- One x-ray, ultrasound or CT-scan result laid down for the printed result form, under the printing user and the
-- admission. The station deletes that user's rows of the admission first.
CREATE PROCEDURE SPRADIO_ResultPrint @PatientName, @HospNum, @AttendingDr, @ExamName, @CivilStatus, @Age, @Sex,
    @AdmNum, @FilmNum, @RoomID, @ExamDate, @Interpretation, @Radiologist, @Address, @TelNum, @XrayNum, @ControlNum,
    @UserID, @Radiologist2, @Remarks, @Extra, @RadCode, @Radiologist3, @Radiologist4 AS
INSERT INTO tbRadioResult (PatientName, HospNum, AttendingDr, ExamName, CivilStatus, Age, Sex, AdmNum, FilmNum, RoomID,
                           ExamDate, Interpretation, Radiologist, Address, TelNum, XrayNum, ControlNum, UserID,
                           Radiologist2, Remarks, Extra, RadCode, Radiologist3, Radiologist4, PrintedAt)
VALUES (@PatientName, @HospNum, @AttendingDr, @ExamName, @CivilStatus, @Age, @Sex, LTRIM(RTRIM(@AdmNum)), @FilmNum,
        @RoomID, @ExamDate, @Interpretation, @Radiologist, @Address, @TelNum, @XrayNum, @ControlNum,
        LTRIM(RTRIM(@UserID)), @Radiologist2, @Remarks, @Extra, @RadCode, @Radiologist3, @Radiologist4, GETDATE());
