-- Charges the admission's uncharged pending requests of the department at once. What it charges goes into the
-- user's work rows of tbNurse_DepartmentCharging, which the request save empties first.
CREATE PROCEDURE sp_Nurse_Save_CTCharging @IdNum, @UserID AS
INSERT INTO tbNurse_DepartmentCharging (IDNum, RevenueID, RequestNum, ReferenceNum, Amount, UserID, ChargeDate)
SELECT IDNum, RevenueID, RequestNum, 'CT' || RequestNum, Amount, @UserID, GETDATE() FROM tbNurseLogBook
WHERE IDNum = @IdNum AND RevenueID = 'CT' AND RecordStatus = '' AND IFNULL(ReferenceNum, '') = '';
UPDATE tbNurseLogBook SET ReferenceNum = 'CT' || RequestNum
WHERE IDNum = @IdNum AND RevenueID = 'CT' AND RecordStatus = '' AND IFNULL(ReferenceNum, '') = '';
