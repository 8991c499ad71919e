-- Results a department has released for a processed request; a processed request without one is a pending result.
USE STATION
GO
IF OBJECT_ID('dbo.tbNurseResultRelease', 'U') IS NULL
CREATE TABLE dbo.tbNurseResultRelease (
    RequestNum  varchar(20) NOT NULL PRIMARY KEY,
    ReleaseDate datetime    NULL,
    ReleasedBy  varchar(10) NULL
)
GO
