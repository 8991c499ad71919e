-- The drug catalogue's credit-memo counter: the number the return window shows and gives its next credit memo
-- (CM- and six digits), stepped on inside each return's save. Start it above the last memo number the inventory
-- already holds, so that a number is never given twice.
USE STATION
GO
IF OBJECT_ID('dbo.tbNurseCreditMemoNumber', 'U') IS NULL
CREATE TABLE dbo.tbNurseCreditMemoNumber (
    LastNumber int NOT NULL
)
GO
IF NOT EXISTS (SELECT 1 FROM dbo.tbNurseCreditMemoNumber)
INSERT INTO dbo.tbNurseCreditMemoNumber (LastNumber) VALUES (1)
GO
