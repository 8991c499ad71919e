CREATE PROCEDURE LoadRevokedRequests @StationCode, @Mode AS
SELECT c.RequestNum, m.LastName, m.FirstName, m.MiddleName, c.ItemID || ' (' || c.RevenueID || ')' AS ExamName,
       c.RevokeDate, c.RevokeBy, c.RevokeRemarks AS Remarks, c.IDNum, c.RevAcknow_Date, c.RevAcknow_UserID, p.RoomID,
       CASE WHEN c.RevAcknow_Date IS NOT NULL THEN 'A' ELSE '' END AS Acknowledged, c.RequestDate
FROM tbNurseCommunicationFile c
LEFT JOIN PATIENT_DATA..tbPatient p ON p.IDNum = c.IDNum
LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = p.HospNum
WHERE c.RecordStatus = 'R' AND c.StationID = @StationCode AND c.RevokeDate >= DATEADD(hour, -24, GETDATE())
  AND (@Mode = 0 OR c.RevAcknow_Date IS NULL)
ORDER BY c.RevokeDate DESC;
