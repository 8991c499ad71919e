CREATE PROCEDURE sp_Save_RoomOccupancy @ReportDate AS
DELETE FROM tbRoomOccupancy WHERE OccupancyMonth = CONVERT(varchar(7), CONVERT(datetime, @ReportDate), 120);
-- Each room's patient-days in the month of the date: the part of every stay that falls inside the month.
INSERT INTO tbRoomOccupancy (OccupancyMonth, StationID, RoomID, RoomClass, DaysInMonth, PatientDays, Admissions)
SELECT CONVERT(varchar(7), CONVERT(datetime, @ReportDate), 120), R.StationID, R.RoomID, ISNULL(C.Description, R.RoomClassID),
       DATEDIFF(day, DATEADD(day, 1 - DAY(CONVERT(datetime, @ReportDate)), CONVERT(datetime, @ReportDate)),
                DATEADD(month, 1, DATEADD(day, 1 - DAY(CONVERT(datetime, @ReportDate)), CONVERT(datetime, @ReportDate)))),
       ISNULL(SUM(ROUND(DATEDIFF(minute,
           CASE WHEN P.AdmDate > S.MonthStart THEN P.AdmDate ELSE S.MonthStart END,
           CASE WHEN ISNULL(P.DcrDate, GETDATE()) < S.MonthEnd THEN ISNULL(P.DcrDate, GETDATE()) ELSE S.MonthEnd END) / 1440.0, 1)), 0),
       COUNT(CASE WHEN P.AdmDate >= S.MonthStart THEN 1 END)
FROM (SELECT DATEADD(day, 1 - DAY(CONVERT(datetime, @ReportDate)), CONVERT(datetime, @ReportDate)) AS MonthStart,
             DATEADD(month, 1, DATEADD(day, 1 - DAY(CONVERT(datetime, @ReportDate)), CONVERT(datetime, @ReportDate))) AS MonthEnd) S
CROSS JOIN BUILD_FILE..tbCoRoom R
LEFT JOIN BUILD_FILE..tbCoRoomClass C ON C.RoomClassID = R.RoomClassID
LEFT JOIN PATIENT_DATA..tbPatient P ON P.RoomID = R.RoomID AND P.AdmDate < S.MonthEnd
     AND (P.DcrDate IS NULL OR P.DcrDate >= S.MonthStart) AND P.AdmDate <= GETDATE()
GROUP BY R.StationID, R.RoomID, C.Description, R.RoomClassID;
