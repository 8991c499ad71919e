CREATE PROCEDURE spICU_LoadDischargeNotice AS
-- The unit's discharge notices of patients still admitted, cleared or not, oldest first.
SELECT m.LastName || ', ' || m.FirstName || ' ' || COALESCE(m.MiddleName, '') AS PatientName, p.RoomID, d.IDNum AS IdNum,
       COALESCE(u.LastName || ', ' || u.FirstName, d.UserID) AS dischargenurse, d.NoticeDate AS Noticedate, d.ClearDate
FROM tbNurseDischargeNotice d
JOIN PATIENT_DATA..tbPatient p ON p.IDNum = d.IDNum
LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = p.HospNum
LEFT JOIN PASSWORD..tbPasswordMain u ON u.EmployeeID = d.UserID
WHERE d.StationID = 'ICU' AND d.RecordStatus = 'P' AND p.DcrDate IS NULL
ORDER BY d.NoticeDate;
