-- A rehabilitation request the station cancels: when and by whom, beside its cancelled status.
USE STATION
GO
IF COL_LENGTH('dbo.tbNursePTRequestLink', 'RevokeDate') IS NULL
ALTER TABLE dbo.tbNursePTRequestLink ADD RevokeDate datetime NULL
GO
IF COL_LENGTH('dbo.tbNursePTRequestLink', 'RevokeBy') IS NULL
ALTER TABLE dbo.tbNursePTRequestLink ADD RevokeBy varchar(20) NULL
GO
