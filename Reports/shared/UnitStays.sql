-- Every stay of a patient in a bed of a station (a nursing unit), bed by bed, from the room transfers of his
-- admission (PATIENT_DATA..vwRoomStays). A stay covers an instant t when StayStart < t <= StayEnd; StayEnd is NULL
-- while the patient is still in the bed. How the patient came to the bed (CameBy): A admitted to it, I moved in
-- from a bed of another station, empty when moved from another bed of the same unit. How he left it (LeftBy):
-- O moved on to a bed of another station, D out of the hospital from it, empty when moved to another bed of the
-- same unit or still in it. FromStation and ToStation name the other station of a move. Outcome says how a stay
-- left by D ended, as the discharge save wrote it: EXPIRED for a death (result 4), else the result's name
-- (DISCHARGED when none); UserID is who moved the patient into the bed.
-- The stays read as they stand at the server's clock: an admission, move or discharge dated later (entered ahead of
-- its time) has not happened yet, so a stay it begins is left out and a stay it ends is still open. Today's counts
-- then all read up to the same moment as its census at the day's end, and the row counts once its time comes. The
-- clock is read once for the statement ((SELECT GETDATE()), one instant for every row), and the stays are filtered on
-- the view itself, not through a derived table, so that each branch of the view reads its admissions on the discharge
-- index. Only the admissions still in the hospital at @Since, the first instant the report counts, are read: a layout
-- names its Since in its own terms.
SELECT R.StationID, S.IDNum, S.RoomID, S.FromRoomID,
       CASE WHEN S.StayEnd < (SELECT GETDATE()) THEN S.ToRoomID END AS ToRoomID,
       F.StationID AS FromStation, T.StationID AS ToStation,
       S.StayStart, CASE WHEN S.StayEnd < (SELECT GETDATE()) THEN S.StayEnd END AS StayEnd,
       CASE WHEN S.FromRoomID IS NULL THEN 'A' WHEN ISNULL(F.StationID, '') <> R.StationID THEN 'I' ELSE '' END AS CameBy,
       CASE WHEN S.StayEnd < (SELECT GETDATE()) THEN
                CASE WHEN S.ToRoomID IS NULL THEN 'D' WHEN ISNULL(T.StationID, '') <> R.StationID THEN 'O' ELSE '' END
            ELSE '' END AS LeftBy,
       CASE WHEN S.StayEnd < (SELECT GETDATE()) AND S.ToRoomID IS NULL THEN
                CASE WHEN S.ResultID = '4' THEN 'EXPIRED' ELSE ISNULL(UPPER(O.Result), 'DISCHARGED') END
            ELSE '' END AS Outcome,
       S.UserID
FROM PATIENT_DATA..vwRoomStays S
JOIN BUILD_FILE..tbCoRoom R ON R.RoomID = S.RoomID
LEFT JOIN BUILD_FILE..tbCoRoom F ON F.RoomID = S.FromRoomID
LEFT JOIN BUILD_FILE..tbCoRoom T ON T.RoomID = S.ToRoomID AND S.StayEnd < (SELECT GETDATE())
LEFT JOIN PATIENT_DATA..tbAdmResult O ON O.ResultID = S.ResultID
WHERE (S.DcrDate IS NULL OR S.DcrDate >= @Since) AND S.StayStart < (SELECT GETDATE())
