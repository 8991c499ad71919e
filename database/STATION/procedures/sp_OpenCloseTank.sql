-- Opens a tank record for the admission ('0'); the slip, quantity and unit price follow in the charge save's
-- update. '1' closes the admission's open record of that item (a pipe switched off).
CREATE PROCEDURE sp_OpenCloseTank @StationCode, @HospNum, @IdNum, @ItemID, @TransDate, @UserID, @Mode AS
INSERT INTO tbOpenClosetank (IDNum, HospNum, StationCode, ItemID, Status, OpenDate, OpenedBy)
SELECT @IdNum, @HospNum, @StationCode, @ItemID, 1, TODATE(@TransDate), @UserID
WHERE @Mode = '0';
UPDATE tbOpenClosetank SET Status = 0, ClosingTime = GETDATE(), CloseBy = @UserID
WHERE IDNum = @IdNum AND ItemID = @ItemID AND Status = 1 AND @Mode = '1';
