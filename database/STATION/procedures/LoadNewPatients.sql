CREATE PROCEDURE LoadNewPatients @StationCode AS
SELECT p.HospNum, p.IDNum, m.LastName || ', ' || m.FirstName || ' ' || COALESCE(m.MiddleName, '') AS PatientName,
       p.AdmDate, p.RoomID
FROM BUILD_FILE..tbCoRoom r
CROSS JOIN PATIENT_DATA..tbPatient p
LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = p.HospNum
WHERE r.StationID = @StationCode AND p.RoomID = r.RoomID AND p.DcrDate IS NULL
  AND NOT EXISTS (SELECT 1 FROM tbNurseNewPatientAcknowledgement a WHERE a.IDNum = p.IDNum)
ORDER BY p.AdmDate;
