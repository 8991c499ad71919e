-- The case-rate tag the discharge order gives a saved diagnosis or procedure row: '1' first case rate, '2' second,
-- '' none.
USE STATION
GO
IF COL_LENGTH('dbo.tbPxICDRVS', 'CaseType') IS NULL
ALTER TABLE dbo.tbPxICDRVS ADD CaseType varchar(1) NULL
GO
