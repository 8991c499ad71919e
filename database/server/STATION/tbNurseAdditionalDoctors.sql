-- Doctors who saw the patient beyond those of the admission record (consultants called in for a day), as the
-- discharge order lists them.
USE STATION
GO
IF OBJECT_ID('dbo.tbNurseAdditionalDoctors', 'U') IS NULL
CREATE TABLE dbo.tbNurseAdditionalDoctors (
    IDNum    varchar(15) NOT NULL,
    DoctorID varchar(10) NOT NULL
)
GO
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = 'ixNurseAdditionalDoctorsIDNum'
                   AND object_id = OBJECT_ID('dbo.tbNurseAdditionalDoctors'))
CREATE INDEX ixNurseAdditionalDoctorsIDNum ON dbo.tbNurseAdditionalDoctors (IDNum)
GO
