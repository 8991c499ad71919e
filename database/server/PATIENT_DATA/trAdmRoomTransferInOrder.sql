-- A room transfer is never dated at or before the admission's last one, whoever writes it (a station's save through
-- sp_Adm_RoomTransfer, admitting's own windows, a statement of IT's): the stays of vwRoomStays are read from the
-- moves by date, and a move slipped in before the last one leaves the patient in the room he left in every census
-- until his discharge. A move's time rewritten keeps its place among the admission's other moves: no other move may
-- lie between its old and its new time, nor at the new time itself, and a move given to another admission comes
-- after all of that one's. An UPDATE that re-dates two moves of one admission at once is refused: re-date them one
-- at a time. One INSERT of several moves of an admission is taken as the moves in their order, two at one second
-- refused. Times compare to the second, as the datetime holds them (wall times, without a zone). The station
-- checks the same rule inside its save, reading the last move under its lock; this trigger holds it for every other
-- writer. A move lies within its stay: one without a time, one dated before the admission (the admission's very
-- second is kept: the window's own earliest time), and one at or after the discharge are refused as well, written new
-- or re-dated. Moves stored before stay as they are. The refused statement fails and its transaction is rolled back.
USE PATIENT_DATA
GO
-- Made only where nothing of this name is there yet: one that is there is the hospital's or an earlier run's, and
-- is left as it is.
IF OBJECT_ID('dbo.trAdmRoomTransferInOrder') IS NOT NULL SET NOEXEC ON
GO
CREATE TRIGGER dbo.trAdmRoomTransferInOrder ON dbo.tbAdmRoomTransfer AFTER INSERT, UPDATE AS
BEGIN
    SET NOCOUNT ON;
    IF NOT EXISTS (SELECT 1 FROM inserted) RETURN;
    -- The moves the statement wrote a time or an admission of: within the stay, each with its time.
    IF UPDATE(TransferDate) OR UPDATE(IDNum)
    BEGIN
        IF EXISTS (SELECT 1 FROM inserted I WHERE I.TransferDate IS NULL)
        BEGIN
            RAISERROR('Invalid transfer time: a room transfer must have its date and time.', 16, 1);
            ROLLBACK TRANSACTION;
            RETURN;
        END
        IF EXISTS (SELECT 1 FROM inserted I JOIN dbo.tbPatient P WITH (UPDLOCK, HOLDLOCK) ON P.IDNum = I.IDNum
                   WHERE CONVERT(char(19), I.TransferDate, 120) < CONVERT(char(19), P.AdmDate, 120))
        BEGIN
            RAISERROR('Invalid transfer time: this patient''s admission is recorded later.', 16, 1);
            ROLLBACK TRANSACTION;
            RETURN;
        END
        IF EXISTS (SELECT 1 FROM inserted I JOIN dbo.tbPatient P WITH (UPDLOCK, HOLDLOCK) ON P.IDNum = I.IDNum
                   WHERE CONVERT(char(19), I.TransferDate, 120) >= CONVERT(char(19), P.DcrDate, 120))
        BEGIN
            RAISERROR('Invalid transfer time: this patient''s discharge is recorded at the same time or earlier.', 16, 1);
            ROLLBACK TRANSACTION;
            RETURN;
        END
    END
    IF NOT EXISTS (SELECT 1 FROM deleted)
    BEGIN
        -- A move inserted is out of order when the table holds more moves of its admission at its second or later
        -- than the statement itself inserted, or when the statement inserts two moves of one admission at the same
        -- second: the stays would hold the patient in two rooms at once.
        IF EXISTS (SELECT 1 FROM inserted I
                   WHERE (SELECT COUNT(*) FROM dbo.tbAdmRoomTransfer T WITH (UPDLOCK, HOLDLOCK)
                          WHERE T.IDNum = I.IDNum
                            AND CONVERT(char(19), T.TransferDate, 120) >= CONVERT(char(19), I.TransferDate, 120))
                       > (SELECT COUNT(*) FROM inserted J
                          WHERE J.IDNum = I.IDNum
                            AND CONVERT(char(19), J.TransferDate, 120) >= CONVERT(char(19), I.TransferDate, 120)))
           OR EXISTS (SELECT 1 FROM inserted I
                      GROUP BY I.IDNum, CONVERT(char(19), I.TransferDate, 120) HAVING COUNT(*) > 1)
        BEGIN
            RAISERROR('Invalid transfer time: this patient has a room transfer recorded at the same time or later.', 16, 1);
            ROLLBACK TRANSACTION;
        END
        RETURN;
    END
    IF NOT (UPDATE(TransferDate) OR UPDATE(IDNum)) RETURN;
    -- The admissions whose moves the statement re-dated or moved: the seconds of their moves before and after differ.
    IF EXISTS (
        SELECT 1
        FROM (SELECT ISNULL(I.IDNum, D.IDNum) AS IDNum
              FROM (SELECT IDNum, ISNULL(CONVERT(char(19), TransferDate, 120), '') AS At, COUNT(*) AS N
                    FROM inserted GROUP BY IDNum, ISNULL(CONVERT(char(19), TransferDate, 120), '')) I
              FULL OUTER JOIN
                   (SELECT IDNum, ISNULL(CONVERT(char(19), TransferDate, 120), '') AS At, COUNT(*) AS N
                    FROM deleted GROUP BY IDNum, ISNULL(CONVERT(char(19), TransferDate, 120), '')) D
                ON D.IDNum = I.IDNum AND D.At = I.At
              WHERE I.N IS NULL OR D.N IS NULL OR I.N <> D.N) C
        WHERE
            -- two moves of one admission re-dated by one statement
            (SELECT COUNT(*) FROM inserted I WHERE I.IDNum = C.IDNum) > 1
            OR (SELECT COUNT(*) FROM deleted D WHERE D.IDNum = C.IDNum) > 1
            -- two moves of the admission at the same second
            OR EXISTS (SELECT 1 FROM dbo.tbAdmRoomTransfer T WITH (UPDLOCK, HOLDLOCK)
                       WHERE T.IDNum = C.IDNum AND T.TransferDate IS NOT NULL
                       GROUP BY CONVERT(char(19), T.TransferDate, 120) HAVING COUNT(*) > 1)
            -- a move given from another admission, or re-dated from no time: after all of this one's moves
            OR EXISTS (SELECT 1 FROM inserted I
                       WHERE I.IDNum = C.IDNum
                         AND NOT EXISTS (SELECT 1 FROM deleted D WHERE D.IDNum = I.IDNum AND D.TransferDate IS NOT NULL)
                         AND EXISTS (SELECT 1 FROM dbo.tbAdmRoomTransfer T
                                     WHERE T.IDNum = I.IDNum
                                       AND CONVERT(char(19), T.TransferDate, 120) > CONVERT(char(19), I.TransferDate, 120)))
            -- a move re-dated: no other move of its admission between its old and its new time
            OR EXISTS (SELECT 1 FROM inserted I JOIN deleted D ON D.IDNum = I.IDNum
                       WHERE I.IDNum = C.IDNum
                         AND EXISTS (SELECT 1 FROM dbo.tbAdmRoomTransfer T
                                     WHERE T.IDNum = I.IDNum
                                       AND CONVERT(char(19), T.TransferDate, 120) <> CONVERT(char(19), I.TransferDate, 120)
                                       AND (CONVERT(char(19), T.TransferDate, 120)
                                                BETWEEN CONVERT(char(19), D.TransferDate, 120)
                                                    AND CONVERT(char(19), I.TransferDate, 120)
                                            OR CONVERT(char(19), T.TransferDate, 120)
                                                BETWEEN CONVERT(char(19), I.TransferDate, 120)
                                                    AND CONVERT(char(19), D.TransferDate, 120)))))
    BEGIN
        RAISERROR('Invalid transfer time: another room transfer of this patient is recorded at the same time or between the old and the new time.', 16, 1);
        ROLLBACK TRANSACTION;
        RETURN;
    END
END
GO
SET NOEXEC OFF
GO
