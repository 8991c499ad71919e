-- The roles a doctor takes in the insurer's claim, kept by IT: RoleColor the role's text colour (0xBBGGRR as a
-- number), Status 'Y' for a role the discharge order offers.
USE STATION
GO
IF OBJECT_ID('dbo.tbPHICDxRole', 'U') IS NULL
CREATE TABLE dbo.tbPHICDxRole (
    RoleID    varchar(10) NOT NULL PRIMARY KEY,
    Role      varchar(50) NULL,
    RoleColor varchar(20) NULL,
    Status    varchar(1) NULL
)
GO
