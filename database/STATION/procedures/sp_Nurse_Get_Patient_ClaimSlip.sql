CREATE PROCEDURE sp_Nurse_Get_Patient_ClaimSlip @StationCode AS
SELECT s.IDNum, s.HospNum, m.LastName || ', ' || m.FirstName || ' ' || COALESCE(m.MiddleName, '') AS PatientName,
       p.RoomID, s.ClaimSlipNum, s.BillDate, s.Amount
FROM BILLING..tbBillClaimSlip s
JOIN PATIENT_DATA..tbPatient p ON p.IDNum = s.IDNum
JOIN BUILD_FILE..tbCoRoom r ON r.RoomID = p.RoomID
LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = s.HospNum
WHERE s.Status IS NULL AND r.StationID = @StationCode
ORDER BY s.BillDate;
