-- Only a notification the unit has not taken yet can be revoked.
CREATE PROCEDURE sp_Revoke_Hemodialysis_Request @RequestNum AS
UPDATE tbHemo_Communication SET RecordStatus = 'R', RevokeDate = GETDATE()
WHERE RequestNum = @RequestNum AND IFNULL(RecordStatus, '') = '';
