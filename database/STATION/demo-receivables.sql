-- The unit's moves of the patients who went home in the summer and still receive late charges.
INSERT INTO tbICUPatientMovement (IDNum, MoveDate, MoveType, StationID, RoomFrom, RoomTo, OtherStation, Disposition, UserID)
VALUES
    ('2608141', DATEADD('day', -120, GETDATE()), 'A', 'ICU', NULL, 'ICU-06', NULL, NULL, 'N1001'),
    ('2608141', DATEADD('day', -112, GETDATE()), 'D', 'ICU', 'ICU-06', NULL, NULL, 'IMPROVED', 'N1002'),
    ('2609142', DATEADD('day', -100, GETDATE()), 'A', 'ICU', NULL, 'ICU-07', NULL, NULL, 'N1002'),
    ('2609142', DATEADD('day', -95, GETDATE()), 'D', 'ICU', 'ICU-07', NULL, NULL, 'RECOVERED', 'N1001');
