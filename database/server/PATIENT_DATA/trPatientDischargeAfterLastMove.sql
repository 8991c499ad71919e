-- A stay ends after its last move, whoever writes the end (a station's discharge, admitting's, a statement of IT's):
-- a discharge or a death dated at or before the admission's last room transfer is refused, a discharge at the very
-- second of the last move included, or the stay in the last room would run backwards and every census would keep
-- the patient in the room he had left. Times compare to the second, as the datetime holds them (wall times, without
-- a zone). The station checks the same rule inside its discharge saves, reading the last move under its lock; this
-- trigger holds it for every other writer. The refused statement fails and its transaction is rolled back; a
-- discharge taken back (DcrDate set to NULL) is never refused. The stay begins at the admission: a discharge or a
-- death dated before it is refused (its very second is kept, as the discharge window allows), and so is an admission
-- redated past the discharge or past one of the admission's moves. A patient row given another number (an UPDATE of
-- IDNum, as when admitting corrects an admission's number) is held to the moves on file under its new number as a
-- row written anew is: an admission after one of them, or a discharge at or before the last, is refused. Rows stored
-- before stay as they are.
USE PATIENT_DATA
GO
-- Made only where nothing of this name is there yet: one that is there is the hospital's or an earlier run's, and
-- is left as it is.
IF OBJECT_ID('dbo.trPatientDischargeAfterLastMove') IS NOT NULL SET NOEXEC ON
GO
CREATE TRIGGER dbo.trPatientDischargeAfterLastMove ON dbo.tbPatient AFTER INSERT, UPDATE AS
BEGIN
    SET NOCOUNT ON;
    IF NOT (UPDATE(DcrDate) OR UPDATE(AdmDate) OR UPDATE(IDNum)) RETURN;
    -- The times the statement wrote; a row whose number was not among the rows before it (a row inserted, or one
    -- renamed) is checked whole against the moves under its number.
    DECLARE @Admission bit = 0, @Discharge bit = 0;
    IF UPDATE(AdmDate) SET @Admission = 1;
    IF UPDATE(DcrDate) SET @Discharge = 1;
    IF (@Admission = 1 OR @Discharge = 1)
       AND EXISTS (SELECT 1 FROM inserted I
                   WHERE CONVERT(char(19), I.DcrDate, 120) < CONVERT(char(19), I.AdmDate, 120))
    BEGIN
        IF @Discharge = 1
            RAISERROR('Invalid discharge date: this patient''s admission is recorded later.', 16, 1);
        ELSE
            RAISERROR('Invalid admission date: this patient''s discharge is recorded earlier.', 16, 1);
        ROLLBACK TRANSACTION;
        RETURN;
    END
    IF EXISTS (SELECT 1 FROM inserted I
               WHERE (@Admission = 1 OR NOT EXISTS (SELECT 1 FROM deleted D WHERE D.IDNum = I.IDNum))
                 AND EXISTS (SELECT 1 FROM dbo.tbAdmRoomTransfer T WITH (UPDLOCK, HOLDLOCK)
                             WHERE T.IDNum = I.IDNum
                               AND CONVERT(char(19), T.TransferDate, 120) < CONVERT(char(19), I.AdmDate, 120)))
    BEGIN
        RAISERROR('Invalid admission date: this patient has a room transfer recorded earlier.', 16, 1);
        ROLLBACK TRANSACTION;
        RETURN;
    END
    IF EXISTS (SELECT 1 FROM inserted I
               WHERE I.DcrDate IS NOT NULL
                 AND (@Discharge = 1 OR NOT EXISTS (SELECT 1 FROM deleted D WHERE D.IDNum = I.IDNum))
                 AND EXISTS (SELECT 1 FROM dbo.tbAdmRoomTransfer T WITH (UPDLOCK, HOLDLOCK)
                             WHERE T.IDNum = I.IDNum
                               AND CONVERT(char(19), T.TransferDate, 120) >= CONVERT(char(19), I.DcrDate, 120)))
    BEGIN
        RAISERROR('Invalid discharge date: this patient has a room transfer recorded at the same time or later.', 16, 1);
        ROLLBACK TRANSACTION;
        RETURN;
    END
END
GO
SET NOEXEC OFF
GO
