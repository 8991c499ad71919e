-- Discharge orders the station took back: who, when, why, and the state the order was in (sp_Billing_RevokeHBPS
-- writes each as the station revokes its order).
USE BILLING
GO
IF OBJECT_ID('dbo.tbBillRevokedHBPS', 'U') IS NULL
CREATE TABLE dbo.tbBillRevokedHBPS (
    IDNum        varchar(15) NOT NULL,
    RevokeDate   datetime NULL,
    UserID       varchar(20) NULL,
    Reason       varchar(max) NULL,
    RecordStatus varchar(1) NULL
)
GO
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = 'ixBillRevokedHBPSIDNum' AND object_id = OBJECT_ID('dbo.tbBillRevokedHBPS'))
CREATE INDEX ixBillRevokedHBPSIDNum ON dbo.tbBillRevokedHBPS (IDNum)
GO
