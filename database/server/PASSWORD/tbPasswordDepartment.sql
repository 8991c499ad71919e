-- The departments each user belongs to; the sign-in refuses a user of no department of the station.
USE PASSWORD
GO
IF OBJECT_ID('dbo.tbPasswordDepartment', 'U') IS NULL
CREATE TABLE dbo.tbPasswordDepartment (
    EmployeeID varchar(10) NOT NULL,
    DeptCode   varchar(5)  NOT NULL,
    CONSTRAINT PK_tbPasswordDepartment PRIMARY KEY (EmployeeID, DeptCode)
)
GO
