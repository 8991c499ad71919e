-- Charges the admission's uncharged pending laboratory requests at once, all on one charge slip: the laboratory's
-- reference of the latest of them.
CREATE PROCEDURE Lab_NurseCharging2 @IdNum AS
UPDATE STATION..tbNurseLogBook SET ReferenceNum = 'LB' || (
    SELECT MAX(RequestNum) FROM STATION..tbNurseLogBook
    WHERE IDNum = @IdNum AND RevenueID = 'LB' AND RecordStatus = '' AND IFNULL(ReferenceNum, '') = '')
WHERE IDNum = @IdNum AND RevenueID = 'LB' AND RecordStatus = '' AND IFNULL(ReferenceNum, '') = '';
INSERT INTO STATION..tbNurse_DepartmentCharging (IDNum, RevenueID, RequestNum, ReferenceNum, Amount, UserID, ChargeDate)
SELECT IDNum, RevenueID, RequestNum, ReferenceNum, Amount, UserID, GETDATE() FROM STATION..tbNurseLogBook l
WHERE IDNum = @IdNum AND RevenueID = 'LB' AND RecordStatus = '' AND ReferenceNum LIKE 'LB%'
  AND NOT EXISTS (SELECT 1 FROM STATION..tbNurse_DepartmentCharging c WHERE c.RequestNum = l.RequestNum);
