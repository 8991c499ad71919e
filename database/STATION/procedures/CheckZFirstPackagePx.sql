CREATE PROCEDURE CheckZFirstPackagePx @HospNum AS
-- The patient's last transaction under the first-month peritoneal-dialysis Z-package.
SELECT TOP 1 CONVERT(varchar(10), TransDate, 101) + ' ' + ISNULL(Description, '') AS LastPDTransaction
FROM CAPD.tbCAPDTransactions WHERE HospNum = @HospNum AND PackageType = 'ZFIRST'
ORDER BY TransDate DESC;
