-- How a patient came to be admitted (emergency, elective, transfer, ...), named by the patient record.
USE BUILD_FILE
GO
IF OBJECT_ID('dbo.tbCoHowAdmitted', 'U') IS NULL
CREATE TABLE dbo.tbCoHowAdmitted (
    HowAdmittedID varchar(5)  NOT NULL PRIMARY KEY,
    Description   varchar(50) NULL
)
GO
