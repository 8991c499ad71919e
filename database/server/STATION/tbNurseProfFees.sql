-- The professional fees the discharge order sends billing, one doctor a row: CaseType '1' the first case rate's
-- doctors, '2' the second's, '' the other doctors; OrderNumber the row's place in its grid; RoleID the doctor's role
-- in the insurer's claim (tbPHICDxRole). The station's discharge order writes them.
USE STATION
GO
IF OBJECT_ID('dbo.tbNurseProfFees', 'U') IS NULL
CREATE TABLE dbo.tbNurseProfFees (
    IDNum       varchar(15) NOT NULL,
    DoctorID    varchar(10) NULL,
    DoctorName  varchar(150) NULL,
    PF          money NULL,
    OrderNumber varchar(10) NULL,
    CaseType    varchar(1) NULL,
    RoleID      varchar(10) NULL
)
GO
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = 'ixNurseProfFeesIDNum' AND object_id = OBJECT_ID('dbo.tbNurseProfFees'))
CREATE INDEX ixNurseProfFeesIDNum ON dbo.tbNurseProfFees (IDNum)
GO
