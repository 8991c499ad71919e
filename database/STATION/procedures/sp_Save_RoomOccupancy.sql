CREATE PROCEDURE sp_Save_RoomOccupancy @ReportDate AS
DELETE FROM tbRoomOccupancy WHERE OccupancyMonth = CONVERT(varchar(7), CONVERT(datetime, @ReportDate), 120);
-- Each room's patient-days in the month of the date: the part of every stay that falls inside the month, up to now
-- in the running month. A stay in a room runs from the admission, or the move into the room, to the move out, the
-- discharge, or now: a patient moved in the month counts in each room for his own days there, and as admitted only
-- in the room he came to first. A room nobody stayed in has none; a month nobody stayed in the unit keeps no rows,
-- so the report says there were none instead of listing empty rooms.
WITH Stays (IDNum, RoomID, StayStart, StayEnd, Admitted) AS (
    SELECT P.IDNum, P.RoomID, P.AdmDate, ISNULL(P.DcrDate, GETDATE()), 1
    FROM PATIENT_DATA..tbPatient P
    WHERE NOT EXISTS (SELECT 1 FROM PATIENT_DATA..tbAdmRoomTransfer T WHERE T.IDNum = P.IDNum)
    UNION ALL
    SELECT P.IDNum, F.FromRoomID, P.AdmDate, F.TransferDate, 1
    FROM PATIENT_DATA..tbPatient P JOIN PATIENT_DATA..tbAdmRoomTransfer F ON F.IDNum = P.IDNum
    WHERE F.TransferDate = (SELECT MIN(T.TransferDate) FROM PATIENT_DATA..tbAdmRoomTransfer T WHERE T.IDNum = P.IDNum)
    UNION ALL
    SELECT P.IDNum, M.ToRoomID, M.TransferDate,
           ISNULL((SELECT MIN(N.TransferDate) FROM PATIENT_DATA..tbAdmRoomTransfer N
                   WHERE N.IDNum = M.IDNum AND N.TransferDate > M.TransferDate), ISNULL(P.DcrDate, GETDATE())), 0
    FROM PATIENT_DATA..tbPatient P JOIN PATIENT_DATA..tbAdmRoomTransfer M ON M.IDNum = P.IDNum)
INSERT INTO tbRoomOccupancy (OccupancyMonth, StationID, RoomID, RoomClass, DaysInMonth, PatientDays, Admissions)
SELECT CONVERT(varchar(7), CONVERT(datetime, @ReportDate), 120), R.StationID, R.RoomID, ISNULL(C.Description, R.RoomClassID),
       DATEDIFF(day, S.MonthStart, S.MonthEnd),
       ISNULL(SUM(CASE WHEN St.IDNum IS NULL THEN 0 ELSE ROUND(DATEDIFF(minute,
           CASE WHEN St.StayStart > S.MonthStart THEN St.StayStart ELSE S.MonthStart END,
           CASE WHEN St.StayEnd < S.MonthEnd THEN St.StayEnd ELSE S.MonthEnd END) / 1440.0, 1) END), 0),
       COUNT(CASE WHEN St.Admitted = 1 AND St.StayStart >= S.MonthStart THEN 1 END)
FROM (SELECT DATEADD(day, 1 - DAY(CONVERT(datetime, @ReportDate)), CONVERT(datetime, @ReportDate)) AS MonthStart,
             DATEADD(month, 1, DATEADD(day, 1 - DAY(CONVERT(datetime, @ReportDate)), CONVERT(datetime, @ReportDate))) AS MonthEnd) S
CROSS JOIN BUILD_FILE..tbCoRoom R
LEFT JOIN BUILD_FILE..tbCoRoomClass C ON C.RoomClassID = R.RoomClassID
LEFT JOIN Stays St ON St.RoomID = R.RoomID AND St.StayStart < S.MonthEnd AND St.StayEnd >= S.MonthStart
     AND St.StayStart <= GETDATE()
WHERE EXISTS (SELECT 1 FROM BUILD_FILE..tbCoRoom Q JOIN Stays V ON V.RoomID = Q.RoomID
              WHERE Q.StationID = R.StationID AND V.StayStart < S.MonthEnd AND V.StayStart <= GETDATE()
                AND V.StayEnd >= S.MonthStart)
GROUP BY R.StationID, R.RoomID, C.Description, R.RoomClassID, S.MonthStart, S.MonthEnd;
