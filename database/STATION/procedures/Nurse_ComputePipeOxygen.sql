-- The pipe oxygen of the admission's open tanks: the hours from opening to now, in quarter hours.
CREATE PROCEDURE Nurse_ComputePipeOxygen @IdNum AS
UPDATE tbOpenClosetank
SET ConsumedHours = ROUND(DATEDIFF('minute', OpenDate, GETDATE()) / 15.0) / 4.0
WHERE IDNum = @IdNum AND Status = 1;
