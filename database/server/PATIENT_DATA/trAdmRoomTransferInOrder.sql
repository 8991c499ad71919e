-- A room transfer is never dated at or before the admission's last one, whoever writes it (a station's save through
-- sp_Adm_RoomTransfer, admitting's own windows, a statement of IT's): the stays of vwRoomStays are read from the
-- moves by date, and a move slipped in before the last one leaves the patient in the room he left in every census
-- until his discharge. Times compare to the second, as the datetime holds them (wall times, without a zone). The
-- station checks the same rule inside its save, reading the last move under its lock; this trigger holds it for
-- every other writer. The refused statement fails and its transaction is rolled back.
USE PATIENT_DATA
GO
IF OBJECT_ID('dbo.trAdmRoomTransferInOrder', 'TR') IS NULL
    EXEC('CREATE TRIGGER dbo.trAdmRoomTransferInOrder ON dbo.tbAdmRoomTransfer AFTER INSERT AS RETURN');
GO
ALTER TRIGGER dbo.trAdmRoomTransferInOrder ON dbo.tbAdmRoomTransfer AFTER INSERT AS
BEGIN
    SET NOCOUNT ON;
    -- A move inserted is out of order when the table holds more moves of its admission at its second or later than
    -- the statement itself inserted.
    IF EXISTS (SELECT 1 FROM inserted I
               WHERE (SELECT COUNT(*) FROM dbo.tbAdmRoomTransfer T WITH (UPDLOCK, HOLDLOCK)
                      WHERE T.IDNum = I.IDNum
                        AND CONVERT(char(19), T.TransferDate, 120) >= CONVERT(char(19), I.TransferDate, 120))
                   > (SELECT COUNT(*) FROM inserted J
                      WHERE J.IDNum = I.IDNum
                        AND CONVERT(char(19), J.TransferDate, 120) >= CONVERT(char(19), I.TransferDate, 120)))
    BEGIN
        RAISERROR('Invalid transfer time: this patient has a room transfer recorded at the same time or later.', 16, 1);
        ROLLBACK TRANSACTION;
        RETURN;
    END
END
GO
