CREATE PROCEDURE sp_Get_AdmPackages @PackageKind AS
SELECT PackageID, Package AS Description, ISNULL(Gross, 0) AS Gross
FROM BUILD_FILE..tbCoAdmPackage WHERE PackageKind = @PackageKind ORDER BY PackageID;
