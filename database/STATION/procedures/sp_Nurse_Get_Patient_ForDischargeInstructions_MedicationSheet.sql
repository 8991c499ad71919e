CREATE PROCEDURE sp_Nurse_Get_Patient_ForDischargeInstructions_MedicationSheet @StationCode AS
SELECT p.IDNum, p.HospNum, m.LastName || ', ' || m.FirstName || ' ' || COALESCE(m.MiddleName, '') AS PatientName,
       p.DcrDate AS "Discharged", d.NoticeDate AS "Notice Date", p.AdmDate, p.RoomID, d.RecordStatus
FROM BUILD_FILE..tbCoRoom r
CROSS JOIN PATIENT_DATA..tbPatient p
JOIN tbNurseDischargeNotice d ON d.IDNum = p.IDNum
LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = p.HospNum
WHERE r.StationID = @StationCode AND p.RoomID = r.RoomID AND p.DcrDate IS NULL AND d.RecordStatus = 'P'
UNION ALL
SELECT p.IDNum, p.HospNum, m.LastName || ', ' || m.FirstName || ' ' || COALESCE(m.MiddleName, ''), p.DcrDate,
       d.NoticeDate, p.AdmDate, p.RoomID, d.RecordStatus
FROM PATIENT_DATA..tbPatient p
CROSS JOIN BUILD_FILE..tbCoRoom r
JOIN tbNurseDischargeNotice d ON d.IDNum = p.IDNum
LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = p.HospNum
WHERE p.DcrDate >= date(GETDATE()) AND r.RoomID = p.RoomID AND r.StationID = @StationCode
  AND d.RecordStatus IN ('P', 'F');
