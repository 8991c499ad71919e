CREATE PROCEDURE List_All_ICCharges @HospNum, @IdNum, @StationCode AS
-- The patient's charges posted at the station, services and stock lines together, newest first; a revoked line
-- shows its quantity negated. A medicine line carries the dosage it was posted with.
SELECT c.RevenueID AS [Dept.], c.ItemID AS [Item. #], c.Description AS [Item Description],
       CAST(c.Quantity AS TEXT) AS QTY, c.Amount AS Amount, c.ChargeSlip AS [ChargeSlip #],
       c.TransDate AS [Date Posted], c.UserID AS [User], ISNULL(c.LocationID, '') AS Location,
       ISNULL(p.Name, c.UserID) AS [Posted By], ISNULL(c.PackageID, '') AS PackageID, '' AS DosageID
FROM tbNurseCharges c
LEFT JOIN (SELECT EmployeeID, LastName || ', ' || FirstName AS Name FROM PASSWORD.tbPasswordMain) p
       ON p.EmployeeID = c.UserID
WHERE c.HospNum = @HospNum AND c.IDNum = @IdNum AND c.StationCode = @StationCode
UNION ALL
SELECT ISNULL(s.RevenueID, ''), s.ItemID, ISNULL(m.Description, ''), CAST(s.Quantity AS TEXT), s.Amount, s.RefNum,
       s.TransDate, s.UserID, ISNULL(s.LocationID, ''), ISNULL(p.Name, s.UserID), ISNULL(s.PackageID, ''),
       ISNULL(s.DosageID, '')
FROM INVENTORY.tbInvStockCard s
LEFT JOIN INVENTORY.tbInvMaster m ON m.ItemID = s.ItemID
LEFT JOIN (SELECT EmployeeID, LastName || ', ' || FirstName AS Name FROM PASSWORD.tbPasswordMain) p
       ON p.EmployeeID = s.UserID
WHERE s.IdNum = @IdNum AND s.HospNum = @HospNum AND s.StationCode = @StationCode
ORDER BY 7 DESC, 6 DESC;
