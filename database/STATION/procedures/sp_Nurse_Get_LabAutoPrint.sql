-- The station's verified laboratory results not yet printed: patient, exam, result date, charge slip, request,
-- admission.
CREATE PROCEDURE sp_Nurse_Get_LabAutoPrint @StationCode AS
SELECT m.LastName || ', ' || m.FirstName || ' ' || COALESCE(m.MiddleName, '') AS PatientName, r.ExamName,
       r.VerifiedDate AS ResultDate, r.RefNum AS ChargeSlip, r.RequestNum, r.IDNum
FROM tbNurseStationResults r
LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = r.HospNum
WHERE r.StationID = @StationCode AND r.DepartmentID = 'LB' AND r.PrintedByStation IS NULL
  AND r.VerifiedDate IS NOT NULL
ORDER BY r.VerifiedDate;
