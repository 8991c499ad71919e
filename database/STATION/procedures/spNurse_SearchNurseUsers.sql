-- The station's active users whose code or name holds the typed text; an empty text lists them all.
CREATE PROCEDURE spNurse_SearchNurseUsers @StationCode, @SearchText AS
SELECT m.EmployeeID AS EmployeeCode,
       TRIM(IFNULL(m.LastName, '') || ', ' || IFNULL(m.FirstName, '') || ' ' || IFNULL(m.MiddleName, '')) AS EmployeeName,
       IFNULL(m.Position, '') AS Position
FROM PASSWORD..tbPasswordDepartment d
JOIN PASSWORD..tbPasswordMain m ON m.EmployeeID = d.EmployeeID
WHERE d.DeptCode = TRIM(@StationCode)
  AND m.Status = 'A'
  AND (m.EmployeeID LIKE '%' || TRIM(@SearchText) || '%'
       OR IFNULL(m.LastName, '') || ', ' || IFNULL(m.FirstName, '') || ' ' || IFNULL(m.MiddleName, '')
          LIKE '%' || TRIM(@SearchText) || '%')
ORDER BY m.LastName, m.FirstName, m.EmployeeID;
