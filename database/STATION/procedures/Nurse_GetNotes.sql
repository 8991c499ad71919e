-- The admission's notes in the order they were written for: date and time, shift, author's name and ID, number.
CREATE PROCEDURE Nurse_GetNotes @IdNum AS
SELECT n.TransDate, n.Dayshift,
       ISNULL(p.LastName + ', ' + p.FirstName, n.UserID) AS EnteredBy, n.UserID, n.TransNum
FROM tbNurseNotes n LEFT JOIN PASSWORD..tbPasswordMain p ON p.EmployeeID = n.UserID
WHERE n.IdNum = @IdNum
ORDER BY n.TransDate, n.TransNum;
