-- Takes back a posted service, fee or oxygen line: a negative line in the station's charges, the log book and the
-- daily bill, under the same slip, with who revoked it, the approving supervisor and the reason.
CREATE PROCEDURE Nurse_UpdateCharging @HospNum, @IdNum, @ItemID, @Amount, @Quantity, @TransDate, @RevenueID, @UserID,
    @PatientType, @Mode, @RoomID, @RefNum, @ARCode, @SupervisorID, @Remarks AS
INSERT INTO tbNurseCharges (HospNum, IDNum, StationCode, RevenueID, ItemID, Description, Quantity, Amount, ChargeSlip,
                            TransDate, UserID, LocationID, PackageID, RoomID, ARCode, DoctorID, DoctorName)
SELECT HospNum, IDNum, StationCode, RevenueID, ItemID, Description, -ABS(CAST(@Quantity AS NUMERIC)),
       -ABS(CAST(@Amount AS NUMERIC)), ChargeSlip, GETDATE(), @UserID, '', PackageID, @RoomID, @ARCode, DoctorID,
       DoctorName
FROM tbNurseCharges
WHERE IDNum = @IdNum AND ItemID = @ItemID AND ChargeSlip = @RefNum AND RevenueID = @RevenueID AND Quantity > 0
LIMIT 1;
INSERT INTO tbNurseLogBook (IDNum, HospNum, RevenueID, ItemID, Description, Quantity, Amount, RecordStatus, StationID,
                            UserID, TransDate, ReferenceNum)
SELECT IDNum, HospNum, RevenueID, ItemID, Description, -ABS(CAST(@Quantity AS NUMERIC)),
       -ABS(CAST(@Amount AS NUMERIC)), 'R', StationCode, @UserID, GETDATE(), @RefNum
FROM tbNurseCharges
WHERE IDNum = @IdNum AND ItemID = @ItemID AND ChargeSlip = @RefNum AND RevenueID = @RevenueID AND Quantity > 0
LIMIT 1;
INSERT INTO BILLING..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, UserID)
VALUES (@IdNum, @RefNum, @RevenueID, @ItemID, -ABS(CAST(@Quantity AS NUMERIC)), -ABS(CAST(@Amount AS NUMERIC)),
        GETDATE(), @UserID);
INSERT INTO tbNurseChargeRevocation (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, UserID, SupervisorID,
                                     Remarks, TransDate)
VALUES (@IdNum, @RefNum, @RevenueID, @ItemID, CAST(@Quantity AS NUMERIC), CAST(@Amount AS NUMERIC), @UserID,
        @SupervisorID, @Remarks, GETDATE());
