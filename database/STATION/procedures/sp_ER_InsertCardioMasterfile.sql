-- A heart-station procedure charged at the bedside, for the heart station's own list.
CREATE PROCEDURE sp_ER_InsertCardioMasterfile @HospNum, @IdNum, @ItemID, @Amount, @TransDate, @DoctorID, @UserID,
    @RefNum, @Quantity, @PatientType AS
INSERT INTO tbERCardioMasterfile (HospNum, IDNum, ItemID, Amount, TransDate, DoctorID, UserID, RefNum, Quantity,
                                  PatientType)
VALUES (@HospNum, @IdNum, @ItemID, CAST(@Amount AS NUMERIC), GETDATE(), @DoctorID, @UserID, @RefNum,
        CAST(@Quantity AS NUMERIC), @PatientType);
