-- One posted service, fee or oxygen line: the station's charge list, the nurse's log book, the daily bill and the
-- line of the slip to print.
CREATE PROCEDURE Nurse_AppendCharging @HospNum, @IdNum, @ItemID, @Amount, @Quantity, @TransDate, @RevenueID, @Mode,
    @UserID, @Description, @PatientType, @ChargeKind, @RoomID, @StationCode, @DoctorID, @RefNum, @ARCode,
    @DoctorName = NULL, @PackageID = NULL AS
INSERT INTO tbNurseCharges (HospNum, IDNum, StationCode, RevenueID, ItemID, Description, Quantity, Amount, ChargeSlip,
                            TransDate, UserID, LocationID, PackageID, RoomID, ARCode, DoctorID, DoctorName)
VALUES (@HospNum, @IdNum, @StationCode, @RevenueID, @ItemID, @Description, CAST(@Quantity AS NUMERIC),
        CAST(@Amount AS NUMERIC), @RefNum, GETDATE(), @UserID, '', @PackageID, @RoomID, @ARCode, @DoctorID,
        @DoctorName);
INSERT INTO tbNurseLogBook (IDNum, HospNum, RevenueID, ItemID, Description, Quantity, Amount, RecordStatus, StationID,
                            UserID, TransDate, ReferenceNum, DoctorID, DoctorName)
VALUES (@IdNum, @HospNum, @RevenueID, @ItemID, @Description, CAST(@Quantity AS NUMERIC), CAST(@Amount AS NUMERIC),
        '', @StationCode, @UserID, GETDATE(), @RefNum, @DoctorID, @DoctorName);
INSERT INTO BILLING..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, UserID)
VALUES (@IdNum, @RefNum, @RevenueID, @ItemID, CAST(@Quantity AS NUMERIC), CAST(@Amount AS NUMERIC), GETDATE(),
        @UserID);
INSERT INTO tbICUChargePrint (ItemID, RevenueID, Description, Quantity, Amount)
VALUES (@ItemID, @RevenueID, @Description, CAST(@Quantity AS NUMERIC), CAST(@Amount AS NUMERIC));
