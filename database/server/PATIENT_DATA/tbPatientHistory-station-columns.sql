-- The discharge window keeps the reason of a discharge against advice (HAMAReason); the discharge order keeps what
-- the doctors wrote for billing: the operations done (procedures) and the medical fees, one doctor a line.
USE PATIENT_DATA
GO
IF COL_LENGTH('dbo.tbPatientHistory', 'HAMAReason') IS NULL
ALTER TABLE dbo.tbPatientHistory ADD HAMAReason varchar(max) NULL
GO
IF COL_LENGTH('dbo.tbPatientHistory', 'procedures') IS NULL
ALTER TABLE dbo.tbPatientHistory ADD procedures varchar(max) NULL
GO
IF COL_LENGTH('dbo.tbPatientHistory', 'HBPSMedicalFees') IS NULL
ALTER TABLE dbo.tbPatientHistory ADD HBPSMedicalFees varchar(max) NULL
GO
