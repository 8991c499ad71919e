-- Whether a procedure case rate is offered: Status '1' active, as the medical case rates keep it. The discharge
-- order lists only the active ones; the insurer's desk keeps it.
USE MEDICARE
GO
IF COL_LENGTH('dbo.tbMed_Procedures', 'Status') IS NULL
ALTER TABLE dbo.tbMed_Procedures ADD Status varchar(1) NULL
GO
