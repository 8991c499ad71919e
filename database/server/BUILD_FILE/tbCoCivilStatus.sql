-- The civil statuses the patient record names (single, married, ...).
USE BUILD_FILE
GO
IF OBJECT_ID('dbo.tbCoCivilStatus', 'U') IS NULL
CREATE TABLE dbo.tbCoCivilStatus (
    CivilStatusID varchar(5)  NOT NULL PRIMARY KEY,
    Description   varchar(50) NULL
)
GO
