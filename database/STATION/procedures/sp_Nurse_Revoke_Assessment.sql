CREATE PROCEDURE sp_Nurse_Revoke_Assessment @IdNum, @AssessID, @UserID, @Remarks AS
-- Revokes one assessed item while the cashier has not taken it: the status is tested in the statement itself.
UPDATE tbCashAssessment
SET RecordStatus = 'R', RevokedBy = @UserID, RevokeDate = GETDATE(), RevokeRemarks = @Remarks
WHERE IDNum = @IdNum AND AssessID = @AssessID AND COALESCE(RecordStatus, '') <> 'R'
  AND COALESCE(ORNumber, '') = '';
