INSERT INTO tbORRooms (RoomName, SortOrder, Status) VALUES
    ('OR 1', 1, 'A'),
    ('OR 2', 2, 'A'),
    ('OR 3 Cardiac', 3, 'A'),
    ('Minor OR', 4, 'A'),
    ('OR 5 (renovation)', 5, 'I');

-- The rooms run from 6:00 AM to 8:00 PM in half hours.
INSERT INTO tbORApplication (StartTime, DayLength, ScheduleIncrement) VALUES ('1899-12-30 06:00:00.000', 840, 30);

-- A month back and two weeks ahead of bookings: each room's usual cases of the day.
WITH RECURSIVE days(d) AS (SELECT -31 UNION ALL SELECT d + 1 FROM days WHERE d < 14),
    cases(room, at, len, what, category) AS (VALUES
        ('OR 1', 450, 120, 'Exploratory laparotomy - Dr. Estrada / Dr. Fernandez', 'Elective'),
        ('OR 1', 600, 90, 'Open cholecystectomy - Dr. Estrada / Dr. Fernandez', 'Elective'),
        ('OR 1', 780, 60, 'Incision and drainage, abscess - Dr. Estrada', 'Elective'),
        ('OR 2', 480, 180, 'Craniotomy, evacuation of hematoma - Dr. O''Brien / Dr. Fernandez', 'Emergency'),
        ('OR 2', 720, 60, 'Burr hole - Dr. O''Brien', 'Elective'),
        ('OR 3 Cardiac', 420, 300, 'Coronary artery bypass graft - Dr. Katigbak / Dr. Fernandez', 'Elective'),
        ('Minor OR', 540, 30, 'Tracheostomy - Dr. Estrada', 'Minor'),
        ('Minor OR', 600, 45, 'Central venous catheter insertion - Dr. Aquino', 'Minor'),
        ('Minor OR', 660, 30, 'Wound debridement - Dr. Estrada', 'Minor'))
INSERT INTO tbORSchedule (RoomName, StartTime, Length, Description, CategoryName)
SELECT room, DATEADD('minute', at, substr(DATEADD('day', d, GETDATE()), 1, 10)), len, what, category
FROM days, cases
-- Sundays keep the emergency room only.
WHERE strftime('%w', DATEADD('day', d, GETDATE())) <> '0' OR category = 'Emergency';

INSERT INTO tbORScheduleRequest (RequestID, ScheduleDate, Description, StartTime, IDNum, UserID, ProcedureCode,
                                 SurgeonCode, AnesthesiologistCode, HospNum, StationID, Remarks, Status, RequestDate,
                                 RevokedBy, RevokeDate) VALUES
    (26120101, DATEADD('minute', 540, substr(DATEADD('day', 2, GETDATE()), 1, 10)),
     'Patient Name :Santos, Ramon Cruz Procedure :TRACHEOSTOMY Surgeon:Estrada, Antonio Anesthesiologist :Fernandez, Lourdes ',
     DATEADD('minute', 540, substr(DATEADD('day', 2, GETDATE()), 1, 10)), '2612001', 'N1001', 'OR0104', '105', '106',
     '00100001', 'ICU', 'Prolonged ventilation, day 12', 'Pending', DATEADD('hour', -5, GETDATE()), NULL, NULL),
    (26120102, DATEADD('minute', 780, substr(DATEADD('day', 1, GETDATE()), 1, 10)),
     'Patient Name :Reyes, Ana Lopez Procedure :CENTRAL VENOUS CATHETER INSERTION Surgeon:Aquino, Roberto Anesthesiologist : ',
     DATEADD('minute', 780, substr(DATEADD('day', 1, GETDATE()), 1, 10)), '2612002', 'N1002', 'OR0107', '101', '',
     '00100002', 'ICU', '', 'Confirmed', DATEADD('day', -1, GETDATE()), NULL, NULL),
    (26120103, DATEADD('minute', 600, substr(DATEADD('day', 3, GETDATE()), 1, 10)),
     'Patient Name :Mendoza, Lilia Ramos Procedure :WOUND DEBRIDEMENT Surgeon:Estrada, Antonio Anesthesiologist : ',
     DATEADD('minute', 600, substr(DATEADD('day', 3, GETDATE()), 1, 10)), '2612004', 'N1001', 'OR0109', '105', '',
     '00100004', 'ICU', 'Sacral wound', 'Revoked', DATEADD('day', -2, GETDATE()), 'HN2001', DATEADD('day', -1, GETDATE()));
