CREATE PROCEDURE spICU_LoadDischargeNoticeCount AS
SELECT COUNT(*) AS recCount FROM tbNurseDischargeNotice
WHERE StationID = 'ICU' AND RecordStatus = 'P' AND ClearDate IS NULL;
