CREATE PROCEDURE sp_Save_RoomOccupancy @ReportDate AS
DELETE FROM tbRoomOccupancy WHERE OccupancyMonth = CONVERT(varchar(7), CONVERT(datetime, @ReportDate), 120);
-- Each room's patient-days in the month of the date: the part of every stay that falls inside the month, up to now
-- in the running month. A room nobody stayed in has none; a month nobody stayed in the unit keeps no rows, so the
-- report says there were none instead of listing empty rooms.
INSERT INTO tbRoomOccupancy (OccupancyMonth, StationID, RoomID, RoomClass, DaysInMonth, PatientDays, Admissions)
SELECT CONVERT(varchar(7), CONVERT(datetime, @ReportDate), 120), R.StationID, R.RoomID, ISNULL(C.Description, R.RoomClassID),
       DATEDIFF(day, S.MonthStart, S.MonthEnd),
       ISNULL(SUM(CASE WHEN P.IDNum IS NULL THEN 0 ELSE ROUND(DATEDIFF(minute,
           CASE WHEN P.AdmDate > S.MonthStart THEN P.AdmDate ELSE S.MonthStart END,
           CASE WHEN ISNULL(P.DcrDate, GETDATE()) < S.MonthEnd THEN ISNULL(P.DcrDate, GETDATE()) ELSE S.MonthEnd END) / 1440.0, 1) END), 0),
       COUNT(CASE WHEN P.AdmDate >= S.MonthStart THEN 1 END)
FROM (SELECT DATEADD(day, 1 - DAY(CONVERT(datetime, @ReportDate)), CONVERT(datetime, @ReportDate)) AS MonthStart,
             DATEADD(month, 1, DATEADD(day, 1 - DAY(CONVERT(datetime, @ReportDate)), CONVERT(datetime, @ReportDate))) AS MonthEnd) S
CROSS JOIN BUILD_FILE..tbCoRoom R
LEFT JOIN BUILD_FILE..tbCoRoomClass C ON C.RoomClassID = R.RoomClassID
LEFT JOIN PATIENT_DATA..tbPatient P ON P.RoomID = R.RoomID AND P.AdmDate < S.MonthEnd
     AND (P.DcrDate IS NULL OR P.DcrDate >= S.MonthStart) AND P.AdmDate <= GETDATE()
WHERE EXISTS (SELECT 1 FROM BUILD_FILE..tbCoRoom Q JOIN PATIENT_DATA..tbPatient V ON V.RoomID = Q.RoomID
              WHERE Q.StationID = R.StationID AND V.AdmDate < S.MonthEnd AND V.AdmDate <= GETDATE()
                AND (V.DcrDate IS NULL OR V.DcrDate >= S.MonthStart))
GROUP BY R.StationID, R.RoomID, C.Description, R.RoomClassID, S.MonthStart, S.MonthEnd;
