-- The gauge readings of a PSI oxygen tank charged on a slip.
CREATE PROCEDURE sp_Save_Oxygen_Monitoring @IdNum, @RefNum, @ItemID, @InitialReading, @LastReading, @Quantity,
    @Amount, @TankNum, @UserID, @StationID AS
INSERT INTO tbNurseOxygenMonitoring (IDNum, RefNum, ItemID, InitialReading, LastReading, Quantity, Amount, TankNum,
                                     UserID, StationID, TransDate)
VALUES (@IdNum, @RefNum, @ItemID, @InitialReading, @LastReading, CAST(@Quantity AS NUMERIC),
        CAST(@Amount AS NUMERIC), @TankNum, @UserID, @StationID, GETDATE());
