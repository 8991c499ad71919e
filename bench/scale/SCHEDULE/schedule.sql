-- The operating room at hospital scale: twenty-four rooms, two years of bookings (a year back, a year ahead; eight
-- cases a room a day) and 300,000 requests of forty stations made over the last two years for one to six days
-- ahead, one in a hundred from the ICU.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20)
INSERT INTO tbORRooms (RoomName, SortOrder, Status) SELECT 'OR ' || (10 + i), 10 + i, 'A' FROM n;

WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 730 * 24 * 8 - 1)
INSERT INTO tbORSchedule (RoomName, StartTime, Length, Description, CategoryName)
SELECT CASE (i / 8) % 24 WHEN 0 THEN 'OR 1' WHEN 1 THEN 'OR 2' WHEN 2 THEN 'OR 3 Cardiac' WHEN 3 THEN 'Minor OR'
       ELSE 'OR ' || (7 + (i / 8) % 24) END,
       strftime('%Y-%m-%d %H:%M:%S.000', substr(GETDATE(), 1, 10), (i / (24 * 8) - 365) || ' days',
                (360 + (i % 8) * 100) || ' minutes'),
       30 + (i % 4) * 20, 'Case ' || i || ' - Dr. Surgeon ' || (i % 60) || ' / Dr. Anesthesia ' || (i % 12),
       CASE i % 5 WHEN 0 THEN 'Emergency' WHEN 1 THEN 'Minor' ELSE 'Elective' END
FROM n;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300000)
INSERT INTO tbORScheduleRequest (RequestID, ScheduleDate, Description, StartTime, IDNum, UserID, ProcedureCode,
                                 SurgeonCode, AnesthesiologistCode, HospNum, StationID, Remarks, Status, RequestDate)
SELECT 50000000 + i,
       strftime('%Y-%m-%d %H:00:00.000', substr(GETDATE(), 1, 10), '+' || (1 + i % 6) || ' days', '-' || (i * 210) || ' seconds'),
       'Patient Name :PATIENT ' || i || ' Procedure :OPERATION ' || (i % 400) || ' ',
       strftime('%Y-%m-%d %H:00:00.000', substr(GETDATE(), 1, 10), '+' || (1 + i % 6) || ' days', '-' || (i * 210) || ' seconds'),
       printf('%07d', 3000000 + 1 + i % 200000), 'N1001', printf('OP%05d', i % 400), '105', '106',
       printf('B%07d', 1 + i % 200000), CASE WHEN i % 100 = 0 THEN 'ICU' ELSE (i % 39) || 'F' END, '',
       CASE i % 7 WHEN 0 THEN 'Revoked' WHEN 1 THEN 'Pending' ELSE 'Confirmed' END,
       strftime('%Y-%m-%d %H:%M:%S.000', substr(GETDATE(), 1, 10), '-' || (i * 210) || ' seconds')
FROM n;
