-- One magnetic resonance imaging result laid down for the printed result form: the printing user's earlier rows of the
-- admission go first, so the form shows this result alone.
CREATE PROCEDURE spMRI_ResultPrint @PatientName, @HospNum, @AttendingDr, @ExamName, @CivilStatus, @Age, @Sex,
    @AdmNum, @FilmNum, @RoomID, @ExamDate, @Interpretation, @Radiologist, @Address, @TelNum, @XrayNum, @ControlNum,
    @UserID, @RadCode2, @Remarks AS
DELETE FROM tbRadioResult WHERE UserID = LTRIM(RTRIM(@UserID)) AND AdmNum = LTRIM(RTRIM(@AdmNum));
INSERT INTO tbRadioResult (PatientName, HospNum, AttendingDr, ExamName, CivilStatus, Age, Sex, AdmNum, FilmNum, RoomID,
                           ExamDate, Interpretation, Radiologist, Address, TelNum, XrayNum, ControlNum, UserID,
                           Radiologist2, Remarks, PrintedAt)
VALUES (@PatientName, @HospNum, @AttendingDr, @ExamName, @CivilStatus, @Age, @Sex, LTRIM(RTRIM(@AdmNum)), @FilmNum,
        @RoomID, @ExamDate, @Interpretation, @Radiologist, @Address, @TelNum, @XrayNum, @ControlNum,
        LTRIM(RTRIM(@UserID)), @RadCode2, @Remarks, GETDATE());
