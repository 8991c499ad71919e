-- Replaces the employee's rights text, recording who changed it and when.
CREATE PROCEDURE spNurse_SaveUserRights @EmployeeID, @EmployeeRights, @ChangedBy AS
INSERT INTO tbNurseUserRights (EmployeeID, EmployeeRights, ChangedBy, DateChanged)
VALUES (@EmployeeID, @EmployeeRights, @ChangedBy, GETDATE())
ON CONFLICT (EmployeeID) DO UPDATE SET EmployeeRights = excluded.EmployeeRights,
                                       ChangedBy = excluded.ChangedBy,
                                       DateChanged = excluded.DateChanged;
