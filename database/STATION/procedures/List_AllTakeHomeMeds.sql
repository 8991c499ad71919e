-- The patient's take-home requests, newest first; the last two fields are the request's status and its number. The
-- request's date is shown mm/dd/yyyy hh:mm:ss AM/PM, as the station sent it.
CREATE PROCEDURE List_AllTakeHomeMeds @HospNum, @IdNum, @StationCode AS
SELECT H.REVENUEID AS [Dept.], H.ITEMID AS [Item #], H.DESCRIPTION AS [Item Description], H.QUANTITY AS QTY,
       H.AMOUNT AS Amount, H.FREQUENCYID AS [Freq.],
       strftime('%m/%d/%Y ', H.REQUESTDATE) || substr('0' || ((CAST(strftime('%H', H.REQUESTDATE) AS INTEGER) + 11) % 12 + 1), -2) ||
       strftime(':%M:%S ', H.REQUESTDATE) || CASE WHEN CAST(strftime('%H', H.REQUESTDATE) AS INTEGER) < 12 THEN 'AM' ELSE 'PM' END AS Requested,
       CASE WHEN H.RECORDSTATUS = 'R' THEN 'REVOKED'
            WHEN IFNULL(C.RecordStatus, '') = 'X' THEN 'PROCESSED'
            WHEN IFNULL(C.RecordStatus, '') = 'R' THEN 'REVOKED'
            ELSE 'PENDING' END AS Status,
       H.REQUESTNUM AS [Request #]
FROM TBNURSEHOMEMEDS H
LEFT JOIN tbNurseCommunicationFile C ON C.RequestNum = H.REQUESTNUM
WHERE H.IDNUM = @IdNum AND H.HOSPNUM = @HospNum AND H.STATIONID = @StationCode
ORDER BY H.REQUESTDATE DESC, H.REQUESTNUM DESC;
