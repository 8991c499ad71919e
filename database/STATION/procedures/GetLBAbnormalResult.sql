CREATE PROCEDURE GetLBAbnormalResult @StationCode AS
SELECT r.HospNum, r.IDNum, m.LastName, m.FirstName, m.MiddleName, r.RefNum, r.ExamName, r.PanicRange AS PanicValue,
       r.Result, r.Unit, r.ResultDate, r.RequestNum
FROM tbNurseStationResults r
LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = r.HospNum
WHERE r.StationID = @StationCode AND r.IsPanic = 1 AND r.ResultDate >= DATEADD(hour, -24, GETDATE())
ORDER BY r.ResultDate DESC;
