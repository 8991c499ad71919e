-- The discharge order rides on the admission's discharge notice: the order's time (OrderedDate, the server's clock
-- when AutoOrderTime is 1) and the nurse's remarks, who cleared the patient, and what the order tells billing (the
-- date billed up to, the operation's date and the operations, the medical fees, the final diagnosis and the
-- patient's name and type). The station's discharge order and clearance write them.
USE STATION
GO
IF COL_LENGTH('dbo.tbNurseDischargeNotice', 'OrderedDate') IS NULL
ALTER TABLE dbo.tbNurseDischargeNotice ADD OrderedDate datetime NULL
GO
IF COL_LENGTH('dbo.tbNurseDischargeNotice', 'Remarks') IS NULL
ALTER TABLE dbo.tbNurseDischargeNotice ADD Remarks varchar(max) NULL
GO
IF COL_LENGTH('dbo.tbNurseDischargeNotice', 'ClearedBy') IS NULL
ALTER TABLE dbo.tbNurseDischargeNotice ADD ClearedBy varchar(20) NULL
GO
IF COL_LENGTH('dbo.tbNurseDischargeNotice', 'BillUpTo') IS NULL
ALTER TABLE dbo.tbNurseDischargeNotice ADD BillUpTo datetime NULL
GO
IF COL_LENGTH('dbo.tbNurseDischargeNotice', 'OperationDate') IS NULL
ALTER TABLE dbo.tbNurseDischargeNotice ADD OperationDate datetime NULL
GO
IF COL_LENGTH('dbo.tbNurseDischargeNotice', 'procedures') IS NULL
ALTER TABLE dbo.tbNurseDischargeNotice ADD procedures varchar(max) NULL
GO
IF COL_LENGTH('dbo.tbNurseDischargeNotice', 'MedicalFees') IS NULL
ALTER TABLE dbo.tbNurseDischargeNotice ADD MedicalFees varchar(max) NULL
GO
IF COL_LENGTH('dbo.tbNurseDischargeNotice', 'FinalDiagnosis') IS NULL
ALTER TABLE dbo.tbNurseDischargeNotice ADD FinalDiagnosis varchar(max) NULL
GO
IF COL_LENGTH('dbo.tbNurseDischargeNotice', 'PatientName') IS NULL
ALTER TABLE dbo.tbNurseDischargeNotice ADD PatientName varchar(150) NULL
GO
IF COL_LENGTH('dbo.tbNurseDischargeNotice', 'PatientType') IS NULL
ALTER TABLE dbo.tbNurseDischargeNotice ADD PatientType varchar(20) NULL
GO
IF COL_LENGTH('dbo.tbNurseDischargeNotice', 'AutoOrderTime') IS NULL
ALTER TABLE dbo.tbNurseDischargeNotice ADD AutoOrderTime int NULL
GO
