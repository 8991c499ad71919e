CREATE PROCEDURE sp_Get_ADMPackage_Items @PackageID, @PackageKind AS
SELECT '' AS Mark, i.ItemID, i.RevenueID, i.Description, i.Quantity, i.Amount, ISNULL(i.LocationID, '') AS LocationID,
       '1' AS Status, '' AS Specimen, ISNULL(i.DosageID, '') AS DosageID
FROM BUILD_FILE..tbCoAdmPackageItem i
JOIN BUILD_FILE..tbCoAdmPackage p ON p.PackageID = i.PackageID
WHERE i.PackageID = @PackageID AND p.PackageKind = @PackageKind
ORDER BY i.LineNo;
