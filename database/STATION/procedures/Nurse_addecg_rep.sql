-- Files the ward's ECG report of a tracing.
CREATE PROCEDURE Nurse_addecg_rep @Rhythm, @Atrial, @Ventric, @PWave, @PRInterval, @QRS, @STSegment, @TWave,
    @QTInterval, @Interpretation, @PatientName, @IDNum, @Age, @ResultDate, @ExamTime, @RoomID, @AttendingDoctor,
    @Cardiologist, @ResidentID, @BP, @WT AS
INSERT INTO tbNurseECGReport (Rhythm, Atrial, Ventric, PWave, PRInterval, QRS, STSegment, TWave, QTInterval,
    Interpretation, PatientName, IDNum, Age, ResultDate, ExamTime, RoomID, AttendingDoctor, Cardiologist, ResidentID,
    BP, WT, FiledOn)
VALUES (@Rhythm, @Atrial, @Ventric, @PWave, @PRInterval, @QRS, @STSegment, @TWave, @QTInterval, @Interpretation,
    @PatientName, @IDNum, @Age, @ResultDate, @ExamTime, @RoomID, @AttendingDoctor, @Cardiologist, @ResidentID, @BP, @WT,
    GETDATE());
