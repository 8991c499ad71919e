CREATE PROCEDURE sp_Save_RoomOccupancy @ReportDate AS
DELETE FROM tbRoomOccupancy WHERE OccupancyMonth = CONVERT(varchar(7), CONVERT(datetime, @ReportDate), 120);
-- Each room's patient-days in the month of the date, counted as the census counts them: a patient is one day in the
-- room he lies in at the end of each day of the month (at midnight; now, for today), up to today in the running
-- month. The days counted are likewise the month's up to today, as the occupancy rate and the monthly summary count
-- them, so a month in progress is not read against days still to come; a month to come keeps no rows. His stays
-- room by room come from his room transfers, so a patient moved in the month counts in each room for his own nights
-- there; he is admitted in the room he came to first, and transferred in where he came from
-- another station. A room nobody stayed in has none; a month nobody stayed in the unit keeps no rows, so the report
-- says there were none instead of listing empty rooms.
WITH Bounds (MonthStart, MonthEnd) AS (
    SELECT DATEADD(day, 1 - DAY(CONVERT(datetime, @ReportDate)), CONVERT(datetime, @ReportDate)),
           DATEADD(month, 1, DATEADD(day, 1 - DAY(CONVERT(datetime, @ReportDate)), CONVERT(datetime, @ReportDate)))),
Days (Day) AS (
    SELECT MonthStart FROM Bounds WHERE MonthStart <= GETDATE()
    UNION ALL SELECT DATEADD(day, 1, Day) FROM Days, Bounds WHERE DATEADD(day, 1, Day) < MonthEnd AND DATEADD(day, 1, Day) <= GETDATE()),
Census (Day, AtEnd) AS (
    SELECT Day, CASE WHEN DATEADD(day, 1, Day) < GETDATE() THEN DATEADD(day, 1, Day) ELSE GETDATE() END FROM Days)
INSERT INTO tbRoomOccupancy (OccupancyMonth, StationID, RoomID, RoomClass, DaysInMonth, PatientDays, Admissions, TransfersIn)
SELECT CONVERT(varchar(7), CONVERT(datetime, @ReportDate), 120), R.StationID, R.RoomID, ISNULL(C.Description, R.RoomClassID),
       (SELECT COUNT(*) FROM Days),
       (SELECT COUNT(*) FROM Census D JOIN PATIENT_DATA..vwRoomStays S ON S.RoomID = R.RoomID
        WHERE S.StayStart < D.AtEnd AND (S.StayEnd IS NULL OR S.StayEnd >= D.AtEnd)),
       (SELECT COUNT(*) FROM PATIENT_DATA..vwRoomStays S
        WHERE S.RoomID = R.RoomID AND S.FromRoomID IS NULL AND S.StayStart >= B.MonthStart AND S.StayStart < B.MonthEnd
          AND S.StayStart <= GETDATE()),
       (SELECT COUNT(*) FROM PATIENT_DATA..vwRoomStays S LEFT JOIN BUILD_FILE..tbCoRoom F ON F.RoomID = S.FromRoomID
        WHERE S.RoomID = R.RoomID AND S.FromRoomID IS NOT NULL AND ISNULL(F.StationID, '') <> R.StationID
          AND S.StayStart >= B.MonthStart AND S.StayStart < B.MonthEnd AND S.StayStart <= GETDATE())
FROM Bounds B
CROSS JOIN BUILD_FILE..tbCoRoom R
LEFT JOIN BUILD_FILE..tbCoRoomClass C ON C.RoomClassID = R.RoomClassID
WHERE B.MonthStart <= GETDATE() AND EXISTS (SELECT 1 FROM BUILD_FILE..tbCoRoom Q JOIN PATIENT_DATA..vwRoomStays V ON V.RoomID = Q.RoomID
              WHERE Q.StationID = R.StationID AND V.StayStart < B.MonthEnd AND V.StayStart <= GETDATE()
                AND (V.StayEnd IS NULL OR V.StayEnd >= B.MonthStart))
OPTION (MAXRECURSION 0);
-- The month's rows, which the report reads.
SELECT OccupancyMonth, StationID, RoomID, RoomClass, DaysInMonth, PatientDays, Admissions, TransfersIn
FROM tbRoomOccupancy WHERE OccupancyMonth = CONVERT(varchar(7), CONVERT(datetime, @ReportDate), 120)
ORDER BY StationID, RoomID;
