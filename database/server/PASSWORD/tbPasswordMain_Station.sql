-- The station a user belongs to, read at sign-in; "ALL" for the users who serve every station. Without the column
-- users sign in all the same, bound to no station.
USE PASSWORD
GO
IF COL_LENGTH('dbo.tbPasswordMain', 'Station') IS NULL
ALTER TABLE dbo.tbPasswordMain ADD Station varchar(10) NULL
GO
