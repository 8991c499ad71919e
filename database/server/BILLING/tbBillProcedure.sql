-- The operations and procedures (RVS codes) billing posted to an admission, with the operation's date;
-- RecordStatus 'R' a revoked one. Billing writes them; the discharge order reads them.
USE BILLING
GO
IF OBJECT_ID('dbo.tbBillProcedure', 'U') IS NULL
CREATE TABLE dbo.tbBillProcedure (
    IDNum         varchar(15) NOT NULL,
    RVSCode       varchar(20) NOT NULL,
    OperationDate datetime NULL,
    RecordStatus  varchar(1) NULL
)
GO
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = 'ixBillProcedureIDNum' AND object_id = OBJECT_ID('dbo.tbBillProcedure'))
CREATE INDEX ixBillProcedureIDNum ON dbo.tbBillProcedure (IDNum)
GO
