CREATE FUNCTION fn_GetOldHospNum @HospNum AS
SELECT ISNULL(OldHospNum, '') FROM tbMaster WHERE HospNum = @HospNum
