-- The medicines by generic name that the drug catalogue searches when the hospital lists drugs by generic name: the
-- generic's code, its name and its class.
USE INVENTORY
GO
IF OBJECT_ID('dbo.tbInvClassification') IS NULL
CREATE TABLE dbo.tbInvClassification (
    ClassificationID   varchar(10) NOT NULL PRIMARY KEY,
    ClassificationName varchar(60) NULL
)
GO
IF OBJECT_ID('dbo.tbInvGeneric') IS NULL
CREATE TABLE dbo.tbInvGeneric (
    GenericID        varchar(10) NOT NULL PRIMARY KEY,
    GenericName      varchar(60) NULL,
    ClassificationID varchar(10) NULL
)
GO
