-- A room the patient keeps while staying elsewhere: the station the room belongs to and the rate it is charged at,
-- written when the maintained room is changed, and who last ended or changed it and when.
USE STATION
GO
IF COL_LENGTH('dbo.tbNurseMaintainedRoom', 'StationID') IS NULL
ALTER TABLE dbo.tbNurseMaintainedRoom ADD StationID varchar(10) NULL
GO
IF COL_LENGTH('dbo.tbNurseMaintainedRoom', 'RoomRate') IS NULL
ALTER TABLE dbo.tbNurseMaintainedRoom ADD RoomRate money NULL
GO
IF COL_LENGTH('dbo.tbNurseMaintainedRoom', 'UpdatedBy') IS NULL
ALTER TABLE dbo.tbNurseMaintainedRoom ADD UpdatedBy varchar(20) NULL
GO
IF COL_LENGTH('dbo.tbNurseMaintainedRoom', 'UpdatedDate') IS NULL
ALTER TABLE dbo.tbNurseMaintainedRoom ADD UpdatedDate datetime NULL
GO
