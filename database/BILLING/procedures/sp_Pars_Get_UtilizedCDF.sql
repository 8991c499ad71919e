CREATE PROCEDURE sp_Pars_Get_UtilizedCDF @HospNum AS
SELECT ISNULL(SUM(Amount), 0) AS Amount FROM BILLING..tbParsCDFUtilized WHERE HospNum = @HospNum;
