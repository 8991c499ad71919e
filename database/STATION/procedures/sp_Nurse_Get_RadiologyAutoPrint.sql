-- The station's verified x-ray (1), CT-scan (2) or ultrasound (3) results not yet printed, with what the printed
-- result form shows of the patient.
CREATE PROCEDURE sp_Nurse_Get_RadiologyAutoPrint @StationCode, @Mode AS
SELECT m.LastName || ', ' || m.FirstName || ' ' || COALESCE(m.MiddleName, '') AS PatientName, r.ExamName,
       r.VerifiedDate AS ResultDate, r.RefNum AS ChargeSlip, r.RequestNum, r.IDNum, r.HospNum, p.RoomID AS Room,
       m.Sex, CAST((julianday('now') - julianday(m.BirthDate)) / 365.25 AS INTEGER) AS Age, m.Address,
       m.CivilStatus, p.AttendingDr1 AS AttendingDoctor, r.VerifiedBy AS ReadingDoctor
FROM tbNurseStationResults r
LEFT JOIN PATIENT_DATA..tbPatient p ON p.IDNum = r.IDNum
LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = r.HospNum
WHERE r.StationID = @StationCode AND r.PrintedByStation IS NULL AND r.VerifiedDate IS NOT NULL
  AND r.DepartmentID = CASE @Mode WHEN 1 THEN 'XR' WHEN 2 THEN 'CT' WHEN 3 THEN 'UL' END
ORDER BY r.VerifiedDate;
