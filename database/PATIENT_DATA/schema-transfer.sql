-- Every room move of an admission, with the time it took effect: a later move cannot be dated before an earlier one.
CREATE TABLE tbAdmRoomTransfer (
    IDNum        TEXT NOT NULL COLLATE NOCASE,
    FromRoomID   TEXT,
    ToRoomID     TEXT,
    TransferDate TEXT,
    RoomRate     MONEY,
    RoomIn       TEXT,
    UserID       TEXT
);
CREATE INDEX ixAdmRoomTransferIDNum ON tbAdmRoomTransfer (IDNum, TransferDate);

-- Whoever writes the move (a station's save, admitting's procedure, a statement of its own), a move dated at or
-- before the admission's last one is refused: the stays read from the moves by date would otherwise end in an open
-- stay in the room the patient left. Dates compare to the second as the server's datetime holds them, wall times
-- without a zone. A row trigger cannot tell the rows its own statement wrote from those written before it, so the
-- moves of one INSERT are judged in the order it writes them (the server's trigger judges them as a set).
CREATE TRIGGER trAdmRoomTransferInOrder BEFORE INSERT ON tbAdmRoomTransfer
WHEN EXISTS (SELECT 1 FROM tbAdmRoomTransfer T WHERE T.IDNum = NEW.IDNum
             AND strftime('%Y-%m-%d %H:%M:%S', T.TransferDate) >= strftime('%Y-%m-%d %H:%M:%S', NEW.TransferDate))
BEGIN
    SELECT RAISE(ABORT, 'Invalid transfer time: this patient has a room transfer recorded at the same time or later.');
END;

-- A move's time rewritten keeps its place among the admission's other moves: no other move may lie between its old
-- and its new time, nor at the new time itself. A move given to another admission comes after all of that one's.
CREATE TRIGGER trAdmRoomTransferInOrderOnUpdate BEFORE UPDATE OF IDNum, TransferDate ON tbAdmRoomTransfer
WHEN EXISTS (SELECT 1 FROM tbAdmRoomTransfer T WHERE T.rowid <> OLD.rowid AND T.IDNum = NEW.IDNum
             AND (strftime('%Y-%m-%d %H:%M:%S', T.TransferDate) = strftime('%Y-%m-%d %H:%M:%S', NEW.TransferDate)
                  OR (NEW.IDNum = OLD.IDNum AND strftime('%Y-%m-%d %H:%M:%S', OLD.TransferDate) IS NOT NULL
                      AND strftime('%Y-%m-%d %H:%M:%S', T.TransferDate)
                          BETWEEN min(strftime('%Y-%m-%d %H:%M:%S', OLD.TransferDate),
                                      strftime('%Y-%m-%d %H:%M:%S', NEW.TransferDate))
                              AND max(strftime('%Y-%m-%d %H:%M:%S', OLD.TransferDate),
                                      strftime('%Y-%m-%d %H:%M:%S', NEW.TransferDate)))
                  OR ((NEW.IDNum <> OLD.IDNum OR strftime('%Y-%m-%d %H:%M:%S', OLD.TransferDate) IS NULL)
                      AND strftime('%Y-%m-%d %H:%M:%S', T.TransferDate)
                          >= strftime('%Y-%m-%d %H:%M:%S', NEW.TransferDate))))
BEGIN
    SELECT RAISE(ABORT, 'Invalid transfer time: another room transfer of this patient is recorded at the same time or between the old and the new time.');
END;

-- A move without a time has no place among the stays: the census would count the patient out of one room and into
-- none. It is refused, written new or over a stored time; moves stored so before stay as they are.
CREATE TRIGGER trAdmRoomTransferHasTime BEFORE INSERT ON tbAdmRoomTransfer
WHEN NEW.TransferDate IS NULL
BEGIN
    SELECT RAISE(ABORT, 'Invalid transfer time: a room transfer must have its date and time.');
END;
CREATE TRIGGER trAdmRoomTransferHasTimeOnUpdate BEFORE UPDATE OF TransferDate ON tbAdmRoomTransfer
WHEN NEW.TransferDate IS NULL
BEGIN
    SELECT RAISE(ABORT, 'Invalid transfer time: a room transfer must have its date and time.');
END;

-- A move lies within its stay: not before the admission (a move at the admission's very second is the window's own
-- earliest time and is kept) and before the discharge, its very second included, whoever writes it. (A time that is
-- no date is refused as the server refuses it, above.)
CREATE TRIGGER trAdmRoomTransferAfterAdmission BEFORE INSERT ON tbAdmRoomTransfer
WHEN EXISTS (SELECT 1 FROM tbPatient P WHERE P.IDNum = NEW.IDNum
             AND strftime('%Y-%m-%d %H:%M:%S', NEW.TransferDate) < strftime('%Y-%m-%d %H:%M:%S', P.AdmDate)
             AND NEW.TransferDate GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*')
BEGIN
    SELECT RAISE(ABORT, 'Invalid transfer time: this patient''s admission is recorded later.');
END;
CREATE TRIGGER trAdmRoomTransferAfterAdmissionOnUpdate BEFORE UPDATE OF IDNum, TransferDate ON tbAdmRoomTransfer
WHEN EXISTS (SELECT 1 FROM tbPatient P WHERE P.IDNum = NEW.IDNum
             AND strftime('%Y-%m-%d %H:%M:%S', NEW.TransferDate) < strftime('%Y-%m-%d %H:%M:%S', P.AdmDate)
             AND NEW.TransferDate GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*')
BEGIN
    SELECT RAISE(ABORT, 'Invalid transfer time: this patient''s admission is recorded later.');
END;
CREATE TRIGGER trAdmRoomTransferBeforeDischarge BEFORE INSERT ON tbAdmRoomTransfer
WHEN EXISTS (SELECT 1 FROM tbPatient P WHERE P.IDNum = NEW.IDNum
             AND strftime('%Y-%m-%d %H:%M:%S', NEW.TransferDate) >= strftime('%Y-%m-%d %H:%M:%S', P.DcrDate)
             AND NEW.TransferDate GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*')
BEGIN
    SELECT RAISE(ABORT, 'Invalid transfer time: this patient''s discharge is recorded at the same time or earlier.');
END;
CREATE TRIGGER trAdmRoomTransferBeforeDischargeOnUpdate BEFORE UPDATE OF IDNum, TransferDate ON tbAdmRoomTransfer
WHEN EXISTS (SELECT 1 FROM tbPatient P WHERE P.IDNum = NEW.IDNum
             AND strftime('%Y-%m-%d %H:%M:%S', NEW.TransferDate) >= strftime('%Y-%m-%d %H:%M:%S', P.DcrDate)
             AND NEW.TransferDate GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*')
BEGIN
    SELECT RAISE(ABORT, 'Invalid transfer time: this patient''s discharge is recorded at the same time or earlier.');
END;

-- A move's time is a real calendar time kept in the one stored form of a datetime, 'yyyy-mm-dd hh:mm:ss.fff', the
-- form the station writes and reads back unchanged: a text that is no such time (no date, hour 24, the 31st of
-- November) is refused as the server's datetime refuses it, and a time in any other form (a date alone, a time to
-- the minute or the second, a 'T' before the time, an offset) is refused, since the census compares the stored texts
-- (a move at midnight written '2026-12-12' sorts before '2026-12-12 00:00:00.000' and is counted on the day before).
-- Made after the order's triggers, so that it is checked before them (a table's triggers run newest first): a time
-- in another form is told as such, not as out of order.
CREATE TRIGGER trAdmRoomTransferDateRead BEFORE INSERT ON tbAdmRoomTransfer
WHEN NEW.TransferDate IS NOT NULL
BEGIN
    SELECT RAISE(ABORT, 'Conversion failed when converting date and/or time from character string.')
    WHERE NOT (NEW.TransferDate GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*'
               AND IFNULL(strftime('%Y-%m-%d %H:%M:%f', NEW.TransferDate)
                          = strftime('%Y-%m-%d %H:%M:%f', NEW.TransferDate, '+0 seconds'), 0));
    SELECT RAISE(ABORT, 'Invalid transfer time: the transfer time must be written as yyyy-mm-dd hh:mm:ss.fff, without a T or a time zone.')
    WHERE NEW.TransferDate IS NOT strftime('%Y-%m-%d %H:%M:%f', NEW.TransferDate) COLLATE BINARY;
END;
CREATE TRIGGER trAdmRoomTransferDateReadOnUpdate BEFORE UPDATE OF TransferDate ON tbAdmRoomTransfer
WHEN NEW.TransferDate IS NOT NULL
BEGIN
    SELECT RAISE(ABORT, 'Conversion failed when converting date and/or time from character string.')
    WHERE NOT (NEW.TransferDate GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*'
               AND IFNULL(strftime('%Y-%m-%d %H:%M:%f', NEW.TransferDate)
                          = strftime('%Y-%m-%d %H:%M:%f', NEW.TransferDate, '+0 seconds'), 0));
    SELECT RAISE(ABORT, 'Invalid transfer time: the transfer time must be written as yyyy-mm-dd hh:mm:ss.fff, without a T or a time zone.')
    WHERE NEW.TransferDate IS NOT strftime('%Y-%m-%d %H:%M:%f', NEW.TransferDate) COLLATE BINARY;
END;

-- A stay keeps its order whatever writes the patient row (the station's discharge, admitting's INSERT, UPDATE,
-- REPLACE or upsert, IT's statement of its own, a row renamed onto an admission's moves), each check in turn, the
-- time's form first:
-- - the admission and the discharge are real calendar times in the stored form of a datetime (see the move's);
-- - the stay begins at the admission: a discharge or a death dated before it is refused (its very second is kept);
-- - an admission after one of the moves on file is refused (a move at the admission's very second is kept);
-- - the end of a stay comes after its last move: a discharge or a death at or before the last move, its very second
--   included, is refused, or the stay in the last room would run backwards and every census would keep the patient
--   in the room he had left.
-- A row written anew (INSERT, REPLACE, an upsert's insert) is checked whole; a row updated (an upsert's update
-- too) for the times it changes, and a row given another admission's number against that admission's moves, so
-- that rows stored before stay as they are and a discharge taken back (NULL) is never refused.
CREATE TRIGGER trPatientStayInOrder BEFORE INSERT ON tbPatient
BEGIN
    SELECT RAISE(ABORT, 'Conversion failed when converting date and/or time from character string.')
    WHERE (NEW.AdmDate IS NOT NULL
           AND NOT (NEW.AdmDate GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*'
                    AND IFNULL(strftime('%Y-%m-%d %H:%M:%f', NEW.AdmDate) = strftime('%Y-%m-%d %H:%M:%f', NEW.AdmDate, '+0 seconds'), 0)))
       OR (NEW.DcrDate IS NOT NULL
           AND NOT (NEW.DcrDate GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*'
                    AND IFNULL(strftime('%Y-%m-%d %H:%M:%f', NEW.DcrDate) = strftime('%Y-%m-%d %H:%M:%f', NEW.DcrDate, '+0 seconds'), 0)));
    SELECT RAISE(ABORT, 'Invalid admission date: the admission time must be written as yyyy-mm-dd hh:mm:ss.fff, without a T or a time zone.')
    WHERE NEW.AdmDate IS NOT strftime('%Y-%m-%d %H:%M:%f', NEW.AdmDate) COLLATE BINARY;
    SELECT RAISE(ABORT, 'Invalid discharge date: the discharge time must be written as yyyy-mm-dd hh:mm:ss.fff, without a T or a time zone.')
    WHERE NEW.DcrDate IS NOT strftime('%Y-%m-%d %H:%M:%f', NEW.DcrDate) COLLATE BINARY;
    SELECT RAISE(ABORT, 'Invalid discharge date: this patient''s admission is recorded later.')
    WHERE strftime('%Y-%m-%d %H:%M:%S', NEW.DcrDate) < strftime('%Y-%m-%d %H:%M:%S', NEW.AdmDate);
    SELECT RAISE(ABORT, 'Invalid admission date: this patient has a room transfer recorded earlier.')
    WHERE EXISTS (SELECT 1 FROM tbAdmRoomTransfer T WHERE T.IDNum = NEW.IDNum
                  AND strftime('%Y-%m-%d %H:%M:%S', T.TransferDate) < strftime('%Y-%m-%d %H:%M:%S', NEW.AdmDate));
    SELECT RAISE(ABORT, 'Invalid discharge date: this patient has a room transfer recorded at the same time or later.')
    WHERE NEW.DcrDate IS NOT NULL
          AND EXISTS (SELECT 1 FROM tbAdmRoomTransfer T WHERE T.IDNum = NEW.IDNum
                      AND strftime('%Y-%m-%d %H:%M:%S', T.TransferDate) >= strftime('%Y-%m-%d %H:%M:%S', NEW.DcrDate));
END;
CREATE TRIGGER trPatientStayInOrderOnUpdate BEFORE UPDATE OF IDNum, AdmDate, DcrDate ON tbPatient
BEGIN
    SELECT RAISE(ABORT, 'Conversion failed when converting date and/or time from character string.')
    WHERE (NEW.AdmDate IS NOT OLD.AdmDate AND NEW.AdmDate IS NOT NULL
           AND NOT (NEW.AdmDate GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*'
                    AND IFNULL(strftime('%Y-%m-%d %H:%M:%f', NEW.AdmDate) = strftime('%Y-%m-%d %H:%M:%f', NEW.AdmDate, '+0 seconds'), 0)))
       OR (NEW.DcrDate IS NOT OLD.DcrDate AND NEW.DcrDate IS NOT NULL
           AND NOT (NEW.DcrDate GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*'
                    AND IFNULL(strftime('%Y-%m-%d %H:%M:%f', NEW.DcrDate) = strftime('%Y-%m-%d %H:%M:%f', NEW.DcrDate, '+0 seconds'), 0)));
    SELECT RAISE(ABORT, 'Invalid admission date: the admission time must be written as yyyy-mm-dd hh:mm:ss.fff, without a T or a time zone.')
    WHERE NEW.AdmDate IS NOT OLD.AdmDate COLLATE BINARY AND NEW.AdmDate IS NOT strftime('%Y-%m-%d %H:%M:%f', NEW.AdmDate) COLLATE BINARY;
    SELECT RAISE(ABORT, 'Invalid discharge date: the discharge time must be written as yyyy-mm-dd hh:mm:ss.fff, without a T or a time zone.')
    WHERE NEW.DcrDate IS NOT OLD.DcrDate COLLATE BINARY AND NEW.DcrDate IS NOT strftime('%Y-%m-%d %H:%M:%f', NEW.DcrDate) COLLATE BINARY;
    SELECT RAISE(ABORT, 'Invalid discharge date: this patient''s admission is recorded later.')
    WHERE NEW.DcrDate IS NOT OLD.DcrDate
          AND strftime('%Y-%m-%d %H:%M:%S', NEW.DcrDate) < strftime('%Y-%m-%d %H:%M:%S', NEW.AdmDate);
    SELECT RAISE(ABORT, 'Invalid admission date: this patient''s discharge is recorded earlier.')
    WHERE NEW.AdmDate IS NOT OLD.AdmDate
          AND strftime('%Y-%m-%d %H:%M:%S', NEW.DcrDate) < strftime('%Y-%m-%d %H:%M:%S', NEW.AdmDate);
    SELECT RAISE(ABORT, 'Invalid admission date: this patient has a room transfer recorded earlier.')
    WHERE (NEW.AdmDate IS NOT OLD.AdmDate OR NEW.IDNum IS NOT OLD.IDNum)
          AND EXISTS (SELECT 1 FROM tbAdmRoomTransfer T WHERE T.IDNum = NEW.IDNum
                      AND strftime('%Y-%m-%d %H:%M:%S', T.TransferDate) < strftime('%Y-%m-%d %H:%M:%S', NEW.AdmDate));
    SELECT RAISE(ABORT, 'Invalid discharge date: this patient has a room transfer recorded at the same time or later.')
    WHERE (NEW.DcrDate IS NOT OLD.DcrDate OR NEW.IDNum IS NOT OLD.IDNum) AND NEW.DcrDate IS NOT NULL
          AND EXISTS (SELECT 1 FROM tbAdmRoomTransfer T WHERE T.IDNum = NEW.IDNum
                      AND strftime('%Y-%m-%d %H:%M:%S', T.TransferDate) >= strftime('%Y-%m-%d %H:%M:%S', NEW.DcrDate));
END;

-- Each admission's stays room by room, as its room transfers give them: the room it was admitted to (the room the
-- first transfer left, or the room it still holds), then each room it was moved to. A stay ends at the next
-- transfer or the discharge, and is open (NULL) while the patient is still there. FromRoomID is the room the
-- patient came from (NULL for the admission's first room), ToRoomID the room he went on to (NULL at the
-- discharge). A stay covers an instant t when StayStart < t <= StayEnd, so at a transfer's instant the patient is
-- in exactly one room. DcrDate is the admission's discharge, so that a census of a day reads only the stays of the
-- admissions still in the hospital that day, on the discharge index; ResultID is the discharge's result (4 a death)
-- and UserID who made the move into the room (none for the admission's first room). The unit's reports count their
-- admissions, transfers, discharges, deaths and patient-days from these stays.
CREATE VIEW vwRoomStays AS
SELECT P.IDNum AS IDNum,
       COALESCE((SELECT T.FromRoomID FROM tbAdmRoomTransfer T WHERE T.IDNum = P.IDNum
                 ORDER BY T.TransferDate LIMIT 1), P.RoomID) AS RoomID,
       NULL AS FromRoomID,
       (SELECT T.ToRoomID FROM tbAdmRoomTransfer T WHERE T.IDNum = P.IDNum ORDER BY T.TransferDate LIMIT 1) AS ToRoomID,
       P.AdmDate AS StayStart,
       COALESCE((SELECT MIN(T.TransferDate) FROM tbAdmRoomTransfer T WHERE T.IDNum = P.IDNum), P.DcrDate) AS StayEnd,
       P.DcrDate AS DcrDate, P.ResultID AS ResultID, NULL AS UserID
FROM tbPatient P
UNION ALL
SELECT M.IDNum, M.ToRoomID, M.FromRoomID,
       (SELECT N.ToRoomID FROM tbAdmRoomTransfer N WHERE N.IDNum = M.IDNum AND N.TransferDate > M.TransferDate
        ORDER BY N.TransferDate LIMIT 1),
       M.TransferDate,
       COALESCE((SELECT MIN(N.TransferDate) FROM tbAdmRoomTransfer N
                 WHERE N.IDNum = M.IDNum AND N.TransferDate > M.TransferDate), P.DcrDate),
       P.DcrDate, P.ResultID, M.UserID
FROM tbAdmRoomTransfer M JOIN tbPatient P ON P.IDNum = M.IDNum;
