-- The ward's ECG reports that Nurse_addecg_rep files. The station looks here before filing, so that a tracing is
-- filed once: where the hospital's procedure writes another table, make this a view over it with these columns.
USE STATION
GO
IF OBJECT_ID('dbo.tbNurseECGReport', 'U') IS NULL AND OBJECT_ID('dbo.tbNurseECGReport', 'V') IS NULL
CREATE TABLE dbo.tbNurseECGReport (
    ReportNum      int IDENTITY(1, 1) PRIMARY KEY,
    Rhythm         varchar(100) NULL,
    Atrial         varchar(50)  NULL,
    Ventric        varchar(50)  NULL,
    PWave          varchar(50)  NULL,
    PRInterval     varchar(50)  NULL,
    QRS            varchar(50)  NULL,
    STSegment      varchar(100) NULL,
    TWave          varchar(100) NULL,
    QTInterval     varchar(50)  NULL,
    Interpretation varchar(500) NULL,
    PatientName    varchar(100) NULL,
    IDNum          varchar(15)  NULL,
    Age            varchar(20)  NULL,
    ResultDate     varchar(30)  NULL,
    ExamTime       varchar(30)  NULL,
    RoomID         varchar(20)  NULL,
    AttendingDoctor varchar(100) NULL,
    Cardiologist   varchar(100) NULL,
    ResidentID     varchar(20)  NULL,
    BP             varchar(20)  NULL,
    WT             varchar(20)  NULL,
    FiledOn        datetime     NULL
)
GO
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = 'ixNurseECGReport' AND object_id = OBJECT_ID('dbo.tbNurseECGReport'))
CREATE INDEX ixNurseECGReport ON dbo.tbNurseECGReport (IDNum, ResultDate)
GO
