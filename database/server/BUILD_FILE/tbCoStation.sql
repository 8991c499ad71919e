-- The hospital's nursing stations as the code lookup's station listing reads them. Where the hospital keeps its
-- stations in another table, make this a view over it with these columns.
USE BUILD_FILE
GO
IF OBJECT_ID('dbo.tbCoStation', 'U') IS NULL AND OBJECT_ID('dbo.tbCoStation', 'V') IS NULL
CREATE TABLE dbo.tbCoStation (
    StationID varchar(10)  NOT NULL PRIMARY KEY,
    Station   varchar(100) NULL,
    Status    char(1)      NOT NULL DEFAULT 'A'
)
GO
