-- The billing checklist's items, kept by IT: ItemID 1 to 5 are the open points the discharge order's remarks carry
-- while pending; Status 'Y' for an item offered.
USE STATION
GO
IF OBJECT_ID('dbo.tbNurseBillingCheckListItems', 'U') IS NULL
CREATE TABLE dbo.tbNurseBillingCheckListItems (
    ItemID int NOT NULL PRIMARY KEY,
    Item   varchar(200) NOT NULL,
    Status varchar(1) NULL
)
GO
