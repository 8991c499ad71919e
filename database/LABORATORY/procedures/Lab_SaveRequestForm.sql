-- One exam of a laboratory request form.
CREATE PROCEDURE Lab_SaveRequestForm @Origin, @ExamID, @SpecimenID, @UserID, @SectionID, @ProcessBy, @Stat,
    @AccountNum, @RequestNum, @DoctorID, @RequestDate, @EncodedBy, @FormKey AS
INSERT INTO tbLabRequestForm (FormKey, Origin, ExamID, SpecimenID, UserID, SectionID, ProcessBy, Stat, AccountNum,
                              RequestNum, DoctorID, RequestDate, EncodedBy, CreatedAt)
VALUES (@FormKey, @Origin, @ExamID, @SpecimenID, @UserID, @SectionID, @ProcessBy, @Stat, @AccountNum, @RequestNum,
        @DoctorID, @RequestDate, @EncodedBy, GETDATE());
