-- The station's cytology and surgical pathology requests, which the laboratory takes from here: ExamType 'C'
-- cytology, 'S' surgical pathology; Status 'P' waiting, set to 'R' with ProcessDate and ProcessBy by the
-- laboratory when it takes the request. Where the laboratory keeps such requests in a table of its own, make this an
-- updatable view over it with these columns.
USE STATION
GO
IF OBJECT_ID('dbo.tbNurseHistopathRequest', 'U') IS NULL AND OBJECT_ID('dbo.tbNurseHistopathRequest', 'V') IS NULL
CREATE TABLE dbo.tbNurseHistopathRequest (
    RequestNum   int IDENTITY(1, 1) NOT NULL PRIMARY KEY,
    IDNum        varchar(15)  NOT NULL,
    ExamType     char(1)      NOT NULL,
    Specimen     varchar(100) NOT NULL,
    ClinicalData varchar(500) NULL,
    RequestDocID varchar(10)  NULL,
    RequestedBy  varchar(100) NULL,
    NurseID      varchar(20)  NULL,
    StationID    varchar(10)  NULL,
    RequestDate  datetime     NULL,
    Status       char(1)      NOT NULL DEFAULT 'P',
    ProcessDate  datetime     NULL,
    ProcessBy    varchar(20)  NULL
)
GO
