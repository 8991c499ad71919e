-- A unit price changed with a supervisor's consent: who approved, on which slip, the old and the new price.
CREATE PROCEDURE sp_Save_Supervisor_Transaction @IdNum, @RevenueID, @ItemID, @SupervisorID, @RefNum, @Remarks,
    @OldPrice, @NewPrice, @UserID AS
INSERT INTO tbNurseSupervisorTransaction (IDNum, RevenueID, ItemID, SupervisorID, RefNum, Remarks, OldPrice, NewPrice,
                                          UserID, TransDate)
VALUES (@IdNum, @RevenueID, @ItemID, @SupervisorID, @RefNum, @Remarks, CAST(@OldPrice AS NUMERIC),
        CAST(@NewPrice AS NUMERIC), @UserID, GETDATE());
