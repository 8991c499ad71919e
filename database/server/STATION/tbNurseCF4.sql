-- The clinical entries of the claim form 4 (CF4) that the station's claim-form window keeps, one row per admission;
-- the discharge order checks them before it is sent. Where the hospital keeps the CF4 in a table of its own, make
-- this a view over it with these columns (the window writes it, so the view must be updatable).
USE STATION
GO
IF OBJECT_ID('dbo.tbNurseCF4', 'U') IS NULL AND OBJECT_ID('dbo.tbNurseCF4', 'V') IS NULL
CREATE TABLE dbo.tbNurseCF4 (
    IDNum              varchar(15)   NOT NULL PRIMARY KEY,
    ChiefComplaint     varchar(2000) NULL,
    AdmittingDiagnosis varchar(2000) NULL,
    DischargeDiagnosis varchar(2000) NULL,
    PresentIllness     varchar(4000) NULL,
    PertinentFindings  varchar(4000) NULL,
    CourseInTheWard    varchar(4000) NULL,
    MedicinesGiven     varchar(4000) NULL,
    Outcome            varchar(20)   NULL,
    StationID          varchar(10)   NULL,
    UserID             varchar(20)   NULL,
    LastUpdate         datetime      NULL
)
GO
