-- Each admission's stays room by room, as its room transfers give them: the room it was admitted to (the room the
-- first transfer left, or the room it still holds), then each room it was moved to. A stay ends at the next transfer
-- or the discharge, and is open (NULL) while the patient is still there. FromRoomID is the room the patient came
-- from (NULL for the admission's first room), ToRoomID the room he went on to (NULL at the discharge), DcrDate the
-- admission's discharge, ResultID its result (4 a death), UserID who made the move into the room (none for the first
-- room). The unit's census reports count their admissions, transfers, discharges, deaths and patient-days from these
-- stays: the discharge save writes the discharge date and result, the transfer saves the room transfers.
USE PATIENT_DATA
GO
-- Made only where nothing of this name is there yet: one that is there is the hospital's or an earlier run's, and
-- is left as it is.
IF OBJECT_ID('dbo.vwRoomStays') IS NOT NULL SET NOEXEC ON
GO
CREATE VIEW dbo.vwRoomStays AS
SELECT P.IDNum, COALESCE(F.FromRoomID, P.RoomID) AS RoomID, CAST(NULL AS varchar(20)) AS FromRoomID, F.ToRoomID,
       P.AdmDate AS StayStart, COALESCE(F.TransferDate, P.DcrDate) AS StayEnd, P.DcrDate, P.ResultID,
       CAST(NULL AS varchar(20)) AS UserID
FROM dbo.tbPatient P
OUTER APPLY (SELECT TOP 1 T.FromRoomID, T.ToRoomID, T.TransferDate FROM dbo.tbAdmRoomTransfer T
             WHERE T.IDNum = P.IDNum ORDER BY T.TransferDate) F
UNION ALL
SELECT M.IDNum, M.ToRoomID, M.FromRoomID, N.ToRoomID, M.TransferDate, COALESCE(N.TransferDate, P.DcrDate), P.DcrDate,
       P.ResultID, M.UserID
FROM dbo.tbAdmRoomTransfer M
JOIN dbo.tbPatient P ON P.IDNum = M.IDNum
OUTER APPLY (SELECT TOP 1 X.ToRoomID, X.TransferDate FROM dbo.tbAdmRoomTransfer X
             WHERE X.IDNum = M.IDNum AND X.TransferDate > M.TransferDate ORDER BY X.TransferDate) N;
GO
SET NOEXEC OFF
GO
