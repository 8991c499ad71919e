-- The dosages a medicine is posted with, for the code search's dosage listing, and the fixed-rate flag of a
-- service ("N": the nurse may change its price).
USE BUILD_FILE
GO
IF OBJECT_ID('dbo.tbCoDosage', 'U') IS NULL
CREATE TABLE dbo.tbCoDosage (
    DosageID  varchar(10) NOT NULL PRIMARY KEY,
    Dosage    varchar(50) NULL,
    Frequency varchar(10) NULL,
    Status    char(1)     NOT NULL DEFAULT 'A'
)
GO
IF COL_LENGTH('dbo.tbCoOtherRevenue', 'FixRate') IS NULL
ALTER TABLE dbo.tbCoOtherRevenue ADD FixRate char(1) NULL
GO
