-- The nurses' record at hospital scale: 5,000 past stays with two days of readings every 15 minutes and nine notes
-- a day; the long stay 3123457 with thirty days of readings every 15 minutes (2,880) and 270 notes; stay 3123458
-- with two days of readings, for the save.
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 5000 * 192 - 1)
INSERT INTO tbNurseVitalSigns (TRANSNUM, IDNUM, TRANSDATE, BP, TEMPERATURE, PULSERATE, RESPRATE, O2Sat, NInitial,
                               Protocol, ProcItemID, Status, Remarks, ScheduleTime, EncodeDate)
SELECT printf('VH%08d', i), printf('%07d', 3100000 + i / 192),
       strftime('%Y-%m-%d %H:%M:%S.000', 'now', 'localtime', '-400 days', '-' || (i % 192 * 15) || ' minutes'),
       (110 + i % 30) || '/' || (70 + i % 15), printf('%.1f', 36.5 + (i % 12) / 10.0), CAST(70 + i % 40 AS TEXT),
       CAST(14 + i % 8 AS TEXT), CAST(92 + i % 8 AS TEXT), printf('BN%05d', 1 + i % 400), 'Every 15 minutes', '5',
       'DONE', '', NULL, NULL
FROM n;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2880)
INSERT INTO tbNurseVitalSigns (TRANSNUM, IDNUM, TRANSDATE, BP, TEMPERATURE, PULSERATE, RESPRATE, O2Sat, NInitial,
                               Protocol, ProcItemID, Status, Remarks, ScheduleTime, EncodeDate)
SELECT printf('VL%08d', i), '3123457',
       strftime('%Y-%m-%d %H:%M:%S.000', 'now', 'localtime', '-' || (i * 15) || ' minutes'),
       (110 + i % 30) || '/' || (70 + i % 15), printf('%.1f', 36.5 + (i % 12) / 10.0), CAST(70 + i % 40 AS TEXT),
       CAST(14 + i % 8 AS TEXT), CAST(92 + i % 8 AS TEXT), printf('BN%05d', 1 + i % 400), 'Every 15 minutes', '5',
       'DONE', '', strftime('%Y-%m-%d %H:%M:%S.000', 'now', 'localtime', '-' || (i * 15 + 1) || ' minutes'),
       strftime('%Y-%m-%d %H:%M:%S.000', 'now', 'localtime', '-' || (i * 15 - 2) || ' minutes')
FROM n;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 192)
INSERT INTO tbNurseVitalSigns (TRANSNUM, IDNUM, TRANSDATE, BP, TEMPERATURE, PULSERATE, RESPRATE, O2Sat, NInitial,
                               Protocol, ProcItemID, Status, Remarks, ScheduleTime, EncodeDate)
SELECT printf('VS%08d', 100000 + i), '3123458',
       strftime('%Y-%m-%d %H:%M:%S.000', 'now', 'localtime', '-' || (i * 15) || ' minutes'),
       '120/80', '37.0', '80', '18', '97', 'N1001', 'Every 15 minutes', '5', 'DONE', '', NULL, NULL
FROM n;
UPDATE tbNurseVitalSignsCounter SET LastNumber = 200000 WHERE ID = 1;

WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 5000 * 18 - 1)
INSERT INTO tbNurseNotes (IdNum, TransDate, Dayshift, Notes, UserID, StationID, EncodeDate)
SELECT printf('%07d', 3100000 + i / 18),
       strftime('%Y-%m-%d %H:%M:%S.000', 'now', 'localtime', '-400 days', '-' || (i % 18 * 160) || ' minutes'),
       CASE i % 3 WHEN 0 THEN '6AM-2PM' WHEN 1 THEN '2PM-10PM' ELSE '10PM-6AM' END,
       'Routine care given. Vital signs taken and recorded; patient comfortable, no distress noted.',
       printf('BN%05d', 1 + i % 400), 'ICU', NULL
FROM n;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 270)
INSERT INTO tbNurseNotes (IdNum, TransDate, Dayshift, Notes, UserID, StationID, EncodeDate)
SELECT '3123457', strftime('%Y-%m-%d %H:%M:%S.000', 'now', 'localtime', '-' || (i * 160) || ' minutes'),
       CASE i % 3 WHEN 0 THEN '6AM-2PM' WHEN 1 THEN '2PM-10PM' ELSE '10PM-6AM' END,
       'Turned to the side every two hours; skin intact. Suctioned, moderate whitish secretions. Tolerated feeding.',
       printf('BN%05d', 1 + i % 400), 'ICU', NULL
FROM n;
