-- Files the ward's pulmonary report of a reading the pulmonary technician made.
CREATE PROCEDURE Nurse_addpulmo_rep @PatientName, @Age, @Weight, @RoomID, @Sex, @AttendingDoctor, @TransTime, @Height,
    @ResultDate, @Result, @Cardiologist, @IDNum AS
INSERT INTO tbNursePulmoReport (PatientName, Age, Weight, RoomID, Sex, AttendingDoctor, TransTime, Height, ResultDate,
    Result, Cardiologist, IDNum, FiledOn)
VALUES (@PatientName, @Age, @Weight, @RoomID, @Sex, @AttendingDoctor, @TransTime, @Height, @ResultDate, @Result,
    @Cardiologist, @IDNum, GETDATE());
