-- A room class is also the rate class: its letter selects the price column RateA..RateH of the exam catalogues.
USE BUILD_FILE
GO
IF OBJECT_ID('dbo.tbCoRoomClass', 'U') IS NULL
CREATE TABLE dbo.tbCoRoomClass (
    RoomClassID varchar(1)    NOT NULL PRIMARY KEY,
    Description varchar(50)   NULL,
    RoomRate    numeric(12, 2) NULL
)
GO
