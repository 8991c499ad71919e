-- A posted service, fee or oxygen line revoked: the reversal stands beside the line in the station's charges, the
-- nurse's log book and the daily bill, with the revoking user, the supervisor who allowed it and the reason.
CREATE PROCEDURE Nurse_UpdateCharging @HospNum, @IdNum, @ItemID, @Amount, @Quantity, @TransDate, @RevenueID, @UserID,
    @PatientType, @Mode, @RoomID, @RefNum, @ARCode, @SupervisorID, @Remarks AS
INSERT INTO tbNurseCharges (HospNum, IDNum, StationCode, RevenueID, ItemID, Description, Quantity, Amount, ChargeSlip,
                            TransDate, UserID, LocationID, PackageID, RoomID, ARCode, SupervisorID, Remarks)
SELECT @HospNum, @IdNum, c.StationCode, @RevenueID, @ItemID, c.Description, -CAST(@Quantity AS NUMERIC),
       -CAST(@Amount AS NUMERIC), @RefNum, GETDATE(), @UserID, '', c.PackageID, @RoomID, @ARCode, @SupervisorID,
       @Remarks
FROM tbNurseCharges c
WHERE c.IDNum = @IdNum AND c.ItemID = @ItemID AND c.ChargeSlip = @RefNum AND c.RevenueID = @RevenueID
  AND c.Quantity > 0
LIMIT 1;
INSERT INTO tbNurseLogBook (IDNum, HospNum, RevenueID, ItemID, Description, Quantity, Amount, RecordStatus, StationID,
                            UserID, TransDate, ReferenceNum)
SELECT @IdNum, @HospNum, @RevenueID, @ItemID, c.Description, -CAST(@Quantity AS NUMERIC), -CAST(@Amount AS NUMERIC),
       'R', c.StationCode, @UserID, GETDATE(), @RefNum
FROM tbNurseCharges c
WHERE c.IDNum = @IdNum AND c.ItemID = @ItemID AND c.ChargeSlip = @RefNum AND c.RevenueID = @RevenueID
  AND c.Quantity > 0
LIMIT 1;
INSERT INTO BILLING..tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, UserID)
VALUES (@IdNum, @RefNum, @RevenueID, @ItemID, -CAST(@Quantity AS NUMERIC), -CAST(@Amount AS NUMERIC), GETDATE(),
        @UserID);
