-- The admission's notes in the order they were written for: five values read by their place (date and time, shift,
-- author's name, author's ID, number); only the number has a name the station knows.
CREATE PROCEDURE Nurse_GetNotes @IdNum AS
SELECT n.TransDate AS [Date / Time], n.Dayshift AS [Day Shift],
       ISNULL(p.LastName + ', ' + p.FirstName, n.UserID) AS [Entered By], n.UserID AS [User ID], n.TransNum
FROM tbNurseNotes n LEFT JOIN PASSWORD..tbPasswordMain p ON p.EmployeeID = n.UserID
WHERE n.IdNum = @IdNum
ORDER BY n.TransDate, n.TransNum;
