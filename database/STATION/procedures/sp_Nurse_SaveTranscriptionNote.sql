-- One transcribed medicine under the save's assessment number.
CREATE PROCEDURE sp_Nurse_SaveTranscriptionNote @HospNum, @IdNum, @PatientType, @ItemID, @Amount, @Quantity,
    @DosageID, @Blank1, @RequestDate, @RevenueID, @DoctorID, @Blank2, @UserID, @Remarks, @Description, @StationID,
    @Flag, @IsGeneric, @AssessNum, @RoomID AS
INSERT INTO tbNurseTranscriptionNotes (HospNum, IDNum, PatientType, ItemID, Amount, Quantity, DosageID, RequestDate,
                                       RevenueID, DoctorID, UserID, Remarks, Description, StationID, IsGeneric,
                                       AssessNum, RoomID)
VALUES (@HospNum, @IdNum, @PatientType, @ItemID, @Amount, @Quantity, @DosageID, @RequestDate, @RevenueID, @DoctorID,
        @UserID, @Remarks, @Description, @StationID, @IsGeneric, @AssessNum, @RoomID);
