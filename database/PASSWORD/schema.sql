-- Users of the hospital's systems and the departments each may work in.
-- AccessCode holds the access code as the station's scrambler writes it.

CREATE TABLE tbPasswordMain (
    EmployeeID TEXT PRIMARY KEY COLLATE NOCASE,
    LastName   TEXT,
    FirstName  TEXT,
    MiddleName TEXT,
    Initial    TEXT,
    AccessCode TEXT NOT NULL,
    DoctorID   TEXT,
    Position   TEXT,
    Status     TEXT NOT NULL DEFAULT 'A'
);

CREATE TABLE tbPasswordDepartment (
    EmployeeID TEXT NOT NULL COLLATE NOCASE,
    DeptCode   TEXT NOT NULL COLLATE NOCASE,
    PRIMARY KEY (EmployeeID, DeptCode)
);

-- Other systems read the same names through this view, as the hospital's user master shows them.
CREATE VIEW tbPasswordMaster AS
    SELECT EmployeeID, LastName, FirstName, MiddleName FROM tbPasswordMain;
