-- Charges the admission's uncharged pending laboratory requests at once, all on one charge slip: the laboratory's
-- reference of the latest of them. What it charges goes into the work rows of STATION..tbNurse_DepartmentCharging,
-- which the request save empties first.
CREATE PROCEDURE Lab_NurseCharging2 @IdNum AS
INSERT INTO STATION..tbNurse_DepartmentCharging (IDNum, RevenueID, RequestNum, ReferenceNum, Amount, UserID, ChargeDate)
SELECT IDNum, RevenueID, RequestNum, 'LB' || (
    SELECT MAX(RequestNum) FROM STATION..tbNurseLogBook
    WHERE IDNum = @IdNum AND RevenueID = 'LB' AND RecordStatus = '' AND IFNULL(ReferenceNum, '') = ''),
       Amount, UserID, GETDATE() FROM STATION..tbNurseLogBook
WHERE IDNum = @IdNum AND RevenueID = 'LB' AND RecordStatus = '' AND IFNULL(ReferenceNum, '') = '';
UPDATE STATION..tbNurseLogBook SET ReferenceNum = 'LB' || (
    SELECT MAX(RequestNum) FROM STATION..tbNurseLogBook
    WHERE IDNum = @IdNum AND RevenueID = 'LB' AND RecordStatus = '' AND IFNULL(ReferenceNum, '') = '')
WHERE IDNum = @IdNum AND RevenueID = 'LB' AND RecordStatus = '' AND IFNULL(ReferenceNum, '') = '';
