CREATE PROCEDURE sp_Check_User_Department_Access @UserID, @AccessCode, @StationCode AS
SELECT m.LastName AS Lastname, m.FirstName AS FirstName, m.MiddleName AS MiddleName
FROM PASSWORD.tbPasswordMain m
JOIN PASSWORD.tbPasswordDepartment d ON d.EmployeeID = m.EmployeeID AND d.DeptCode = @StationCode
WHERE m.EmployeeID = @UserID AND m.AccessCode = @AccessCode AND m.Status = 'A';
