CREATE PROCEDURE HBPSPassedTimeLimit @IdNum AS
-- A doctor may change a final discharge order for 24 hours after it was sent.
SELECT IDNum FROM tbNurseDischargeNotice
WHERE IDNum = @IdNum AND RecordStatus = 'F' AND DATEDIFF(hour, NoticeDate, GETDATE()) >= 24;
