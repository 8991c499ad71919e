-- What the drug catalogue reads of an item beyond its rates: its selling prices (to patients and to walk-in
-- customers), its average cost and whether it is inactive; the stock of each location is tbInvStock's.
USE INVENTORY
GO
IF COL_LENGTH('dbo.tbInvMaster', 'SellingPrice') IS NULL
ALTER TABLE dbo.tbInvMaster ADD SellingPrice money NULL
GO
IF COL_LENGTH('dbo.tbInvMaster', 'AverageCost') IS NULL
ALTER TABLE dbo.tbInvMaster ADD AverageCost money NULL
GO
IF COL_LENGTH('dbo.tbInvMaster', 'Inactive') IS NULL
ALTER TABLE dbo.tbInvMaster ADD Inactive bit NOT NULL DEFAULT 0
GO
-- The price to customers who are not admitted (walk-in assessments); empty means the selling price.
IF COL_LENGTH('dbo.tbInvMaster', 'SellingPriceOut') IS NULL
ALTER TABLE dbo.tbInvMaster ADD SellingPriceOut money NULL
GO
