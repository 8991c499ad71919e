-- The billing checklist's items the station marked done when it sent the admission's discharge order: who and when
-- (sp_Nurse_Save_Patient_BillingCheckList writes each).
USE STATION
GO
IF OBJECT_ID('dbo.tbNurse_BillingCheckList', 'U') IS NULL
CREATE TABLE dbo.tbNurse_BillingCheckList (
    IDNum     varchar(15) NOT NULL,
    ItemID    int NOT NULL,
    UserID    varchar(20) NULL,
    TransDate datetime NULL
)
GO
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = 'ixNurseBillingCheckListIDNum'
                   AND object_id = OBJECT_ID('dbo.tbNurse_BillingCheckList'))
CREATE INDEX ixNurseBillingCheckListIDNum ON dbo.tbNurse_BillingCheckList (IDNum)
GO
