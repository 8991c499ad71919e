-- The station's records at hospital scale: notices, transfers, clearances, assessments, requests and the log book.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)
INSERT INTO tbNurseDischargeNotice (IDNum, RecordStatus, NoticeDate, StationID, UserID)
SELECT printf('%07d', 3000000 + i * 2), CASE i % 3 WHEN 0 THEN 'F' WHEN 1 THEN 'P' ELSE 'C' END,
       strftime('%Y-%m-%d %H:%M:%S.000', '2019-01-04', '+' || (i * 22) || ' minutes'), 'ICU', 'N1001'
FROM n;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)
INSERT INTO tbRoomTransferRequest (IDNum, RoomFrom, RoomTo, StationFrom, StationTo, RequestDate, RecordStatus)
SELECT printf('%07d', 3000000 + i * 2), 'R0001', 'R0002', 'ICU', '2F',
       strftime('%Y-%m-%d %H:%M:%S.000', '2019-01-02', '+' || (i * 22) || ' minutes'), CASE WHEN i % 10 = 0 THEN 'P' ELSE 'X' END
FROM n;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400000)
INSERT INTO tbNurseDischargeClearance (IDNum, DepartmentCode, ClearDate, ClearedBy)
SELECT printf('%07d', 3000000 + 1 + i % 200000), CASE i % 4 WHEN 0 THEN 'LB' WHEN 1 THEN 'PH' WHEN 2 THEN 'CS' ELSE 'XR' END,
       strftime('%Y-%m-%d %H:%M:%S.000', '2019-01-05', '+' || (i * 5) || ' minutes'), 'U' || (i % 50)
FROM n;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000)
INSERT INTO tbNurseMaintainedRoom (IDNum, RoomID, RecordStatus)
SELECT printf('%07d', 3000000 + i * 10), 'R0003', CASE WHEN i % 2 = 0 THEN 'A' ELSE 'C' END FROM n;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300000)
INSERT INTO tbCashAssessment (IDNum, RefNum, AssessmentType, Amount, ORNumber, RecordStatus, AssessDate)
SELECT printf('%07d', 3000000 + 1 + i % 200000), printf('CA-%07d', i), CASE WHEN i % 3 = 0 THEN 'LB' ELSE 'IC' END, 500,
       CASE WHEN i % 25 = 0 THEN NULL ELSE 'OR-' || i END, '',
       strftime('%Y-%m-%d %H:%M:%S.000', '2019-01-01', '+' || (i * 7) || ' minutes')
FROM n;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000)
INSERT INTO tbNurseLogBook (IDNum, RequestNum, RevenueID, ItemID, Quantity, Amount, RecordStatus, StationID, UserID, TransDate)
SELECT printf('%07d', 3000000 + 1 + i % 200000), printf('RQ-%08d', i), 'LB', printf('X%05d', 1 + i % 6000), 1, 100 + i % 400,
       CASE WHEN i % 50 = 0 THEN '' ELSE 'X' END, 'ICU', 'N1001',
       strftime('%Y-%m-%d %H:%M:%S.000', '2019-01-01', '+' || (i * 2) || ' minutes')
FROM n;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000)
INSERT INTO tbNurseCommunicationFile (RequestNum, IDNum, RevenueID, ItemID, StationID, RecordStatus, RequestDate, RequestBy,
                                      RevokeBy, RevokeDate, ProcessBy, ProcessDate)
SELECT printf('RQ-%08d', i), printf('%07d', 3000000 + 1 + i % 200000), 'LB', printf('X%05d', 1 + i % 6000),
       CASE WHEN i % 10 = 0 THEN 'ER' ELSE 'ICU' END, CASE i % 5 WHEN 0 THEN 'R' WHEN 1 THEN 'X' ELSE 'P' END,
       strftime('%Y-%m-%d %H:%M:%S.000', '2019-01-01', '+' || (i * 2) || ' minutes'), 'N1001',
       CASE WHEN i % 5 = 0 THEN 'HN2001' END,
       CASE WHEN i % 5 = 0 THEN strftime('%Y-%m-%d %H:%M:%S.000', '2019-01-01', '+' || (i * 2 + 30) || ' minutes') END,
       CASE WHEN i % 5 = 1 THEN 'LAB01' END,
       CASE WHEN i % 5 = 1 THEN strftime('%Y-%m-%d %H:%M:%S.000', '2019-01-01', '+' || (i * 2 + 60) || ' minutes') END
FROM n;
