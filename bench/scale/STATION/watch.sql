-- What the watches poll, at hospital scale: a year of verified results (all printed but the last few, two in a
-- hundred panic values), a year of requests (a fifth revoked, all acknowledged but the last few), every admission
-- acknowledged but the open ones' last few, and discharge notices all cleared but a handful.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000)
INSERT INTO tbNurseStationResults (IDNum, HospNum, StationID, DepartmentID, RequestNum, RefNum, ExamID, ExamName, Result,
                                   Unit, PanicRange, IsPanic, ResultDate, VerifiedDate, VerifiedBy, PrintedByStation)
SELECT printf('%07d', 3000000 + 1 + i % 200000), printf('B%07d', 1 + i % 200000),
       CASE WHEN i % 10 = 0 THEN 'ICU' ELSE (i % 9) || 'F' END, CASE i % 4 WHEN 0 THEN 'XR' ELSE 'LB' END,
       printf('RW-%08d', i), printf('CS-%08d', i), printf('X%05d', 1 + i % 6000), 'Exam ' || (i % 6000), '5.5', 'mmol/L',
       CASE WHEN i % 50 = 0 THEN '< 2.8 or > 6.2' END, CASE WHEN i % 50 = 0 THEN 1 ELSE 0 END,
       strftime('%Y-%m-%d %H:%M:%S.000', 'now', 'localtime', '-' || (i * 31) || ' seconds'),
       strftime('%Y-%m-%d %H:%M:%S.000', 'now', 'localtime', '-' || (i * 31 - 600) || ' seconds'), 'MT' || (i % 40),
       CASE WHEN i > 200 THEN 'Y' END
FROM n;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500000)
INSERT INTO tbNurseCommunicationFile (RequestNum, IDNum, RevenueID, ItemID, StationID, RecordStatus, RequestDate, RequestBy,
                                      RevokeBy, RevokeDate, RevokeRemarks, RevAcknow_Date, RevAcknow_UserID)
SELECT printf('RY-%08d', i), printf('%07d', 3000000 + 1 + i % 200000), 'LB', printf('X%05d', 1 + i % 6000),
       CASE WHEN i % 10 = 0 THEN 'ICU' ELSE (i % 9) || 'F' END, CASE WHEN i % 5 = 0 THEN 'R' ELSE 'X' END,
       strftime('%Y-%m-%d %H:%M:%S.000', 'now', 'localtime', '-' || (i * 63) || ' seconds'), 'N1001',
       CASE WHEN i % 5 = 0 THEN 'HN2001' END,
       CASE WHEN i % 5 = 0 THEN strftime('%Y-%m-%d %H:%M:%S.000', 'now', 'localtime', '-' || (i * 63 - 300) || ' seconds') END,
       CASE WHEN i % 5 = 0 THEN 'Duplicate' END,
       CASE WHEN i % 5 = 0 AND i > 2000 THEN strftime('%Y-%m-%d %H:%M:%S.000', 'now', 'localtime', '-' || (i * 63 - 900) || ' seconds') END,
       CASE WHEN i % 5 = 0 AND i > 2000 THEN 'N1002' END
FROM n;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000)
INSERT INTO tbNurseNewPatientAcknowledgement (IDNum, AcknowledgedBy, AcknowledgedDate)
SELECT printf('%07d', 3000000 + i), 'N1001', '2019-01-01 00:00:00.000' FROM n WHERE i < 199990;

UPDATE tbNurseDischargeNotice SET ClearDate = NoticeDate,
       GoodUpTo = strftime('%Y-%m-%d %H:%M:%S.000', NoticeDate, '+4 hours');
UPDATE tbNurseDischargeNotice SET ClearDate = NULL WHERE rowid IN (SELECT rowid FROM tbNurseDischargeNotice
                                                                   WHERE RecordStatus = 'P' ORDER BY rowid DESC LIMIT 5);
-- The open admissions' notices: billing printed the sheets, the unit cleared them.
WITH RECURSIVE n(i) AS (SELECT 199000 UNION ALL SELECT i + 10 FROM n WHERE i < 200000)
INSERT INTO tbNurseDischargeNotice (IDNum, RecordStatus, NoticeDate, StationID, UserID, ClearDate, GoodUpTo)
SELECT printf('%07d', 3000000 + i), 'P', strftime('%Y-%m-%d %H:%M:%S.000', 'now', 'localtime', '-3 hours'), 'ICU', 'N1001',
       strftime('%Y-%m-%d %H:%M:%S.000', 'now', 'localtime', '-2 hours'),
       strftime('%Y-%m-%d %H:%M:%S.000', 'now', 'localtime', '-30 minutes')
FROM n;
