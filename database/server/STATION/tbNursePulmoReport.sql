-- The ward's pulmonary reports that Nurse_addpulmo_rep files. The station looks here before filing, so that a reading
-- is filed once: where the hospital's procedure writes another table, make this a view over it with these columns.
USE STATION
GO
IF OBJECT_ID('dbo.tbNursePulmoReport', 'U') IS NULL AND OBJECT_ID('dbo.tbNursePulmoReport', 'V') IS NULL
CREATE TABLE dbo.tbNursePulmoReport (
    ReportNum       int IDENTITY(1, 1) PRIMARY KEY,
    PatientName     varchar(100) NULL,
    Age             varchar(20)  NULL,
    Weight          varchar(20)  NULL,
    RoomID          varchar(20)  NULL,
    Sex             varchar(10)  NULL,
    AttendingDoctor varchar(100) NULL,
    TransTime       varchar(30)  NULL,
    Height          varchar(20)  NULL,
    ResultDate      varchar(30)  NULL,
    Result          varchar(500) NULL,
    Cardiologist    varchar(100) NULL,
    IDNum           varchar(15)  NULL,
    FiledOn         datetime     NULL
)
GO
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = 'ixNursePulmoReport' AND object_id = OBJECT_ID('dbo.tbNursePulmoReport'))
CREATE INDEX ixNursePulmoReport ON dbo.tbNursePulmoReport (IDNum, ResultDate)
GO
