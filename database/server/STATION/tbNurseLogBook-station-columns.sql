-- The route of a medicine requested where the station asks for routes, kept with the request's log-book line.
USE STATION
GO
IF COL_LENGTH('dbo.tbNurseLogBook', 'Route') IS NULL
ALTER TABLE dbo.tbNurseLogBook ADD Route varchar(20) NULL
GO
