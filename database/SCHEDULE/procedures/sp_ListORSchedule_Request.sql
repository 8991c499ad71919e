-- The station's requests from a month back on, latest operation first: patient, procedure, surgeon,
-- anesthesiologist, date and time, admission, procedure code, status and the request number.
CREATE PROCEDURE sp_ListORSchedule_Request @StationCode AS
SELECT TRIM(IFNULL(m.LastName, '')) || ', ' || TRIM(IFNULL(m.FirstName, '')) || ' ' || TRIM(IFNULL(m.MiddleName, ''))
           AS PatientName,
       IFNULL(o.Description, '') AS [Procedure],
       CASE WHEN s.DoctorID IS NULL THEN '' ELSE TRIM(s.Lastname) || ', ' || TRIM(s.Firstname) END AS Surgeon,
       CASE WHEN a.DoctorID IS NULL THEN '' ELSE TRIM(a.Lastname) || ', ' || TRIM(a.Firstname) END AS Anesthesiologist,
       CONVERT(varchar(20), r.ScheduleDate, 100) AS ScheduleDate,
       r.IDNum, r.ProcedureCode AS Code, r.Status, r.RequestID, r.RequestDate
FROM tbORScheduleRequest r
LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = r.HospNum
LEFT JOIN BUILD_FILE..tbCoOtherRevenue o ON o.OtherSectionID = 'OR' AND o.OtherRevenueID = r.ProcedureCode
LEFT JOIN BUILD_FILE..tbCoDoctor s ON s.DoctorID = r.SurgeonCode
LEFT JOIN BUILD_FILE..tbCoDoctor a ON a.DoctorID = r.AnesthesiologistCode
WHERE r.StationID = @StationCode AND r.ScheduleDate >= DATEADD(day, -31, GETDATE())
ORDER BY r.ScheduleDate DESC, r.RequestID DESC;
