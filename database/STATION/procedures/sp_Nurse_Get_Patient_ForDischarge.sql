CREATE PROCEDURE sp_Nurse_Get_Patient_ForDischarge @StationCode AS
SELECT p.IDNum, p.HospNum, m.LastName || ', ' || m.FirstName || ' ' || COALESCE(m.MiddleName, '') AS PatientName,
       d.NoticeDate AS "Notice Date", d.ClearDate AS "Cleared", p.AdmDate, p.RoomID, p.AttendingDr1,
       d.GoodUpTo AS "Good Up To"
FROM BUILD_FILE..tbCoRoom r
CROSS JOIN PATIENT_DATA..tbPatient p
JOIN tbNurseDischargeNotice d ON d.IDNum = p.IDNum
LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = p.HospNum
WHERE r.StationID = @StationCode AND p.RoomID = r.RoomID AND p.DcrDate IS NULL
  AND d.RecordStatus = 'P' AND d.ClearDate IS NOT NULL
ORDER BY d.GoodUpTo IS NULL, d.GoodUpTo;
