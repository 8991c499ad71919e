-- The station's notifications of the last week that were not revoked, newest first: the admission, the
-- notification's number (the key the ward revokes by), the patient, the session asked for and its state.
CREATE PROCEDURE sp_Get_Hemodialysis_Request @StationCode AS
SELECT c.IdNum AS [Adm. No.], c.RequestNum AS [Request No.],
       COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') AS Patient,
       CONVERT(varchar(10), c.HemoDate, 101) || ' ' || substr(c.HemoDate, 12, 5) AS [Hemodialysis On],
       d.Description AS Dialyzer, c.RoomID AS Room,
       CASE c.TreatmentType WHEN '0' THEN 'HD' WHEN '1' THEN 'HDF' WHEN '2' THEN 'SLED' WHEN '3' THEN 'CRRT' ELSE '' END
           AS Treatment,
       CONVERT(varchar(10), c.TransDate, 101) || ' ' || substr(c.TransDate, 12, 5) AS [Sent On],
       c.UserID AS [Sent By],
       CASE IFNULL(c.RecordStatus, '') WHEN '' THEN 'PENDING' ELSE 'PROCESSED' END AS Status
FROM tbHemo_Communication c
LEFT JOIN tbHemoDialyzer d ON d.DialyzerID = c.DialyzerID
LEFT JOIN PATIENT_DATA..tbPatient p ON p.IDNum = c.IdNum
LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = p.HospNum
WHERE c.StationID = @StationCode AND IFNULL(c.RecordStatus, '') <> 'R'
  AND c.TransDate >= DATEADD(day, -7, GETDATE())
ORDER BY c.TransDate DESC;
