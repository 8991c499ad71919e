-- Opens a tank record for the admission; the slip, quantity and unit price follow in the charge save's update.
CREATE PROCEDURE sp_OpenCloseTank @StationCode, @HospNum, @IdNum, @ItemID, @TransDate, @UserID, @Mode AS
INSERT INTO tbOpenClosetank (IDNum, HospNum, StationCode, ItemID, Status, OpenDate, OpenedBy)
SELECT @IdNum, @HospNum, @StationCode, @ItemID, 1, TODATE(@TransDate), @UserID
WHERE @Mode = '0';
