CREATE PROCEDURE spICU_LoadDischargeNoticePatient @IdNum AS
-- One admission's discharge notice in full, with who cleared it.
SELECT m.LastName AS Lastname, m.FirstName, m.MiddleName, p.HospNum, p.IDNum AS IdNum, p.AdmDate,
       dr.Lastname || ', ' || dr.Firstname AS Doctor, p.RoomID, d.NoticeDate AS Noticedate, d.OrderedDate,
       COALESCE(u.LastName || ', ' || u.FirstName, d.UserID) AS dischargenurse, d.Remarks, d.ClearedBy AS UserID,
       d.ClearDate, d.ClearRemarks
FROM tbNurseDischargeNotice d
JOIN PATIENT_DATA..tbPatient p ON p.IDNum = d.IDNum
LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = p.HospNum
LEFT JOIN BUILD_FILE..tbCoDoctor dr ON dr.DoctorID = p.AttendingDr1
LEFT JOIN PASSWORD..tbPasswordMain u ON u.EmployeeID = d.UserID
WHERE d.IDNum = @IdNum AND d.RecordStatus = 'P'
ORDER BY d.NoticeDate DESC;
