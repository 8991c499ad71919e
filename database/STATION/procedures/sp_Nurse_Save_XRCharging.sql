-- Charges the admission's uncharged pending requests of the department at once.
CREATE PROCEDURE sp_Nurse_Save_XRCharging @IdNum, @UserID AS
UPDATE tbNurseLogBook SET ReferenceNum = 'XR' || RequestNum
WHERE IDNum = @IdNum AND RevenueID = 'XR' AND RecordStatus = '' AND IFNULL(ReferenceNum, '') = '';
INSERT INTO tbNurse_DepartmentCharging (IDNum, RevenueID, RequestNum, ReferenceNum, Amount, UserID, ChargeDate)
SELECT IDNum, RevenueID, RequestNum, ReferenceNum, Amount, @UserID, GETDATE() FROM tbNurseLogBook l
WHERE IDNum = @IdNum AND RevenueID = 'XR' AND RecordStatus = '' AND ReferenceNum = 'XR' || RequestNum
  AND NOT EXISTS (SELECT 1 FROM tbNurse_DepartmentCharging c WHERE c.RequestNum = l.RequestNum);
