-- Brings the patient's medicine list up to date: every medicine requested from the pharmacy and not revoked, once.
CREATE PROCEDURE sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines @IdNum AS
INSERT INTO tbNursePatientMedicines (IDNum, ItemID, RequestDate, QtyRequested, QtyAdministered)
SELECT l.IDNum, l.ItemID, l.TransDate, l.Quantity, 0
FROM tbNurseLogBook l JOIN tbNurseCommunicationFile c ON c.RequestNum = l.RequestNum
WHERE l.IDNum = @IdNum AND l.RevenueID = 'PH' AND COALESCE(c.RecordStatus, '') <> 'R'
  AND NOT EXISTS (SELECT 1 FROM tbNursePatientMedicines m
                  WHERE m.IDNum = l.IDNum AND m.ItemID = l.ItemID AND m.RequestDate = l.TransDate);
