-- The station's own marks of its saves: each save on the server adds one row, in its own transaction, just before
-- its COMMIT. When the link is lost while the COMMIT's answer is on its way, the station looks for the row on a new
-- link: there, the save was kept; missing, nothing of it was. The station only adds rows inside a save, and removes
-- those older than a day outside any save. The login needs the right to insert, read and delete here.
USE STATION
GO
IF OBJECT_ID('dbo.tbStationSaveMark', 'U') IS NULL
CREATE TABLE dbo.tbStationSaveMark (
    SaveToken   varchar(36)   NOT NULL PRIMARY KEY,
    Workstation nvarchar(128) NULL,
    SavedAt     datetime      NOT NULL
)
GO
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = 'ixStationSaveMark' AND object_id = OBJECT_ID('dbo.tbStationSaveMark'))
CREATE INDEX ixStationSaveMark ON dbo.tbStationSaveMark (SavedAt)
GO
