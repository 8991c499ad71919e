-- Charges the admission's uncharged pending requests of the department at once.
CREATE PROCEDURE sp_Nurse_Save_HSCharging @IdNum, @UserID AS
UPDATE tbNurseLogBook SET ReferenceNum = 'HS' || RequestNum
WHERE IDNum = @IdNum AND RevenueID = 'HS' AND RecordStatus = '' AND IFNULL(ReferenceNum, '') = '';
INSERT INTO tbNurse_DepartmentCharging (IDNum, RevenueID, RequestNum, ReferenceNum, Amount, UserID, ChargeDate)
SELECT IDNum, RevenueID, RequestNum, ReferenceNum, Amount, @UserID, GETDATE() FROM tbNurseLogBook l
WHERE IDNum = @IdNum AND RevenueID = 'HS' AND RecordStatus = '' AND ReferenceNum = 'HS' || RequestNum
  AND NOT EXISTS (SELECT 1 FROM tbNurse_DepartmentCharging c WHERE c.RequestNum = l.RequestNum);
