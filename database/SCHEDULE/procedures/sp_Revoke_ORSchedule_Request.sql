-- Revokes a request the operating room has neither confirmed nor revoked yet; any other request stays as it is.
CREATE PROCEDURE sp_Revoke_ORSchedule_Request @IdNum, @Code, @UserID, @RequestID AS
UPDATE tbORScheduleRequest SET Status = 'Revoked', RevokedBy = @UserID, RevokeDate = GETDATE()
WHERE RequestID = @RequestID AND IDNum = @IdNum
  AND UPPER(TRIM(Status)) NOT IN ('CONFIRMED', 'REVOKED');
