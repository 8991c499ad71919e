CREATE PROCEDURE sp_Get_Other_Master_Info @HospNum AS
-- The master's other information (the insurer status); no row for a patient registered without it.
SELECT HospNum, Philhealth FROM tbMaster2 WHERE HospNum = @HospNum;
