-- A million station-log rows: a busy station's years of sign-ins and updates.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000)
INSERT INTO tbStationLogs (Idnum, Transdate, Remarks, UserID, Hostname, StationID)
SELECT printf('%010d', i % 100000),
       strftime('%Y-%m-%d %H:%M:%S.000', '2020-01-01', '+' || (i * 3) || ' minutes'),
       CASE i % 4 WHEN 0 THEN 'Log In: Version: 8.0.106' WHEN 1 THEN 'UPDATE PRECAUTIONS: contact'
                  WHEN 2 THEN 'DELETED NURSE NOTES: entry' ELSE 'PX ACKNOWLEDGED' END,
       printf('N%04d', i % 2000), 'WS-' || (i % 40),
       CASE i % 10 WHEN 0 THEN 'ER' ELSE 'ICU' END
FROM n;

-- A five-argument lookup through the catalogue, shaped like the station's own procedures.
INSERT INTO catalogue_procedures (database_name, name, body) VALUES ('STATION', 'bench_StationLogLookup',
    'SELECT Idnum, Transdate, Remarks, UserID FROM tbStationLogs WHERE Idnum = @IdNum AND StationID = @StationID
       AND UserID <> @UserID AND Transdate >= @Since ORDER BY Transdate DESC LIMIT @Rows');
INSERT INTO catalogue_parameters (database_name, procedure_name, ordinal_position, parameter_name) VALUES
    ('STATION', 'bench_StationLogLookup', 1, '@IdNum'), ('STATION', 'bench_StationLogLookup', 2, '@StationID'),
    ('STATION', 'bench_StationLogLookup', 3, '@UserID'), ('STATION', 'bench_StationLogLookup', 4, '@Since'),
    ('STATION', 'bench_StationLogLookup', 5, '@Rows');
