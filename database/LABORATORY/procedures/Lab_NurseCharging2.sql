-- Charges the admission's uncharged pending requests of the department at once.
CREATE PROCEDURE Lab_NurseCharging2 @IdNum AS
UPDATE STATION..tbNurseLogBook SET ReferenceNum = 'LB' || RequestNum
WHERE IDNum = @IdNum AND RevenueID = 'LB' AND RecordStatus = '' AND IFNULL(ReferenceNum, '') = '';
INSERT INTO STATION..tbNurse_DepartmentCharging (IDNum, RevenueID, RequestNum, ReferenceNum, Amount, UserID, ChargeDate)
SELECT IDNum, RevenueID, RequestNum, ReferenceNum, Amount, UserID, GETDATE() FROM STATION..tbNurseLogBook l
WHERE IDNum = @IdNum AND RevenueID = 'LB' AND RecordStatus = '' AND ReferenceNum = 'LB' || RequestNum
  AND NOT EXISTS (SELECT 1 FROM STATION..tbNurse_DepartmentCharging c WHERE c.RequestNum = l.RequestNum);
