-- One exam of a laboratory request form.
CREATE PROCEDURE Lab_SaveRequestForm @Origin, @ExamID, @SpecimenID, @UserID, @SectionID, @ProcessBy, @Stat,
    @AccountNum, @RequestNum, @DoctorID, @RequestDate, @EncodedBy AS
INSERT INTO tbLabRequestForm (Origin, ExamID, SpecimenID, UserID, SectionID, ProcessBy, Stat, AccountNum,
                              RequestNum, DoctorID, RequestDate, EncodedBy, CreatedAt)
VALUES (@Origin, @ExamID, @SpecimenID, @UserID, @SectionID, @ProcessBy, @Stat, @AccountNum, @RequestNum,
        @DoctorID, @RequestDate, @EncodedBy, GETDATE());
