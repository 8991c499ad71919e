CREATE PROCEDURE sp_Billing_RevokeHBPS @IdNum, @UserID, @Reason AS
-- The station takes its discharge order back: billing keeps who and why, and the admission has no order again.
INSERT INTO tbBillRevokedHBPS (IDNum, RevokeDate, UserID, Reason, RecordStatus)
SELECT IDNum, GETDATE(), @UserID, @Reason, RecordStatus FROM STATION.tbNurseDischargeNotice
WHERE IDNum = @IdNum AND IFNULL(RecordStatus, '') <> 'C';
DELETE FROM STATION.tbNurseDischargeNotice WHERE IDNum = @IdNum AND IFNULL(RecordStatus, '') <> 'C';
