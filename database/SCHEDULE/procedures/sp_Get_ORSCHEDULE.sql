-- The bookings of one day, in time order.
CREATE PROCEDURE sp_Get_ORSCHEDULE @Day AS
SELECT RoomName, StartTime, Length, Description, CategoryName FROM tbORSchedule
WHERE StartTime >= CONVERT(datetime, @Day) AND StartTime < DATEADD(day, 1, CONVERT(datetime, @Day))
ORDER BY StartTime;
