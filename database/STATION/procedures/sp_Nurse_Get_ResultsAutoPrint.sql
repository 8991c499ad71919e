CREATE PROCEDURE sp_Nurse_Get_ResultsAutoPrint @StationCode AS
SELECT r.IDNum, r.HospNum, m.LastName || ', ' || m.FirstName || ' ' || COALESCE(m.MiddleName, '') AS PatientName,
       r.DepartmentID, r.RequestNum, r.RefNum, r.ExamName, r.VerifiedDate, r.VerifiedBy, r.ResultID
FROM tbNurseStationResults r
LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = r.HospNum
WHERE r.StationID = @StationCode AND r.PrintedByStation IS NULL AND r.VerifiedDate IS NOT NULL
ORDER BY r.VerifiedDate;
