-- One long stay's requests for the chart's activity tab: 500 laboratory requests of admission 3123457 over two
-- months, a fifth withdrawn, three tenths still pending, the rest processed and released; half sent without a
-- description, so their names come from the catalogue.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500)
INSERT INTO tbNurseCommunicationFile (RequestNum, IDNum, RevenueID, ItemID, StationID, RecordStatus, RequestDate,
                                      RequestBy, RevokeBy, RevokeDate, RevokeRemarks, ProcessBy, ProcessDate)
SELECT printf('RA-%08d', i), '3123457', 'LB', printf('L%03X', 1 + i * 7 % 2000), 'ICU',
       CASE WHEN i % 10 < 2 THEN 'R' WHEN i % 10 < 5 THEN 'P' ELSE 'X' END,
       strftime('%Y-%m-%d %H:%M:%S.000', 'now', 'localtime', '-' || (i * 170) || ' minutes'), printf('BN%05d', 1 + i % 400),
       CASE WHEN i % 10 < 2 THEN printf('BN%05d', 5 + i % 400) END,
       CASE WHEN i % 10 < 2 THEN strftime('%Y-%m-%d %H:%M:%S.000', 'now', 'localtime', '-' || (i * 170 - 30) || ' minutes') END,
       CASE WHEN i % 10 < 2 THEN 'DUPLICATE REQUEST' END,
       CASE WHEN i % 10 >= 5 THEN printf('BN%05d', 1500 + i % 400) END,
       CASE WHEN i % 10 >= 5 THEN strftime('%Y-%m-%d %H:%M:%S.000', 'now', 'localtime', '-' || (i * 170 - 60) || ' minutes') END
FROM n;

INSERT INTO tbNurseLogBook (IDNum, RequestNum, RevenueID, ItemID, Quantity, Amount, RecordStatus, StationID, UserID,
                            TransDate, HospNum, PatientType, Description, Remarks)
SELECT IDNum, RequestNum, RevenueID, ItemID, 1, 350,
       CASE RecordStatus WHEN 'P' THEN '' ELSE RecordStatus END, 'ICU', RequestBy, RequestDate, 'B0123457', 'I',
       CASE WHEN CAST(substr(RequestNum, 4) AS INTEGER) % 2 = 0 THEN 'Laboratory exam as sent' END, 'ROUTINE'
FROM tbNurseCommunicationFile WHERE IDNum = '3123457' AND RequestNum LIKE 'RA-%';

INSERT INTO tbNurseResultRelease (RequestNum, ReleaseDate, ReleasedBy)
SELECT RequestNum, strftime('%Y-%m-%d %H:%M:%S.000', ProcessDate, '+2 hours'), 'MT Reyes'
FROM tbNurseCommunicationFile WHERE IDNum = '3123457' AND RecordStatus = 'X' AND RequestNum LIKE 'RA-%';
