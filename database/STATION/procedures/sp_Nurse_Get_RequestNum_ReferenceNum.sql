-- With an empty request number: the user's latest pending laboratory request of the admission; with 'X': that
-- request's charge reference.
CREATE PROCEDURE sp_Nurse_Get_RequestNum_ReferenceNum @IdNum, @UserID, @RequestNum, @Mode AS
SELECT RequestNum, IFNULL(ReferenceNum, '') AS ReferenceNum FROM tbNurseLogBook
WHERE IDNum = @IdNum AND RevenueID = 'LB' AND RecordStatus = ''
  AND ((@Mode = 'X' AND RequestNum = @RequestNum) OR (@Mode <> 'X' AND UserID = @UserID))
ORDER BY rowid DESC LIMIT 1;
