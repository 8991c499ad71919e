CREATE PROCEDURE sp_Nurse_Revoke_Request @RequestNum, @UserID, @Remarks AS
-- Withdraws a request only while no department has taken it up: the status is tested inside each statement, so a
-- request processed since the nurse's check stays processed. The log-book row goes first, while the request is
-- still pending, so that the count of changed rows is zero exactly when nothing was revoked.
UPDATE tbNurseLogBook SET RecordStatus = 'R'
WHERE RequestNum = @RequestNum AND RecordStatus = ''
  AND EXISTS (SELECT 1 FROM tbNurseCommunicationFile
              WHERE RequestNum = @RequestNum AND COALESCE(RecordStatus, '') NOT IN ('R', 'X'));
UPDATE tbNurseCommunicationFile
SET RecordStatus = 'R', RevokeBy = @UserID, RevokeDate = GETDATE(), RevokeRemarks = @Remarks
WHERE RequestNum = @RequestNum AND COALESCE(RecordStatus, '') NOT IN ('R', 'X');
