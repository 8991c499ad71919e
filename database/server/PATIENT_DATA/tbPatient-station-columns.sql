-- How an admission ended, as the station's discharge window records it: the result and disposition codes (of
-- tbAdmResult and tbAdmDisposition), and for a transfer the reason, the hospital as the nurse entered it and its
-- master-file code. The discharge order reads the further referring doctors some hospitals record (admitting
-- writes them where it keeps them).
USE PATIENT_DATA
GO
IF COL_LENGTH('dbo.tbPatient', 'ResultID') IS NULL
ALTER TABLE dbo.tbPatient ADD ResultID varchar(10) NULL
GO
IF COL_LENGTH('dbo.tbPatient', 'DispositionID') IS NULL
ALTER TABLE dbo.tbPatient ADD DispositionID varchar(10) NULL
GO
IF COL_LENGTH('dbo.tbPatient', 'ReasonReferredTo') IS NULL
ALTER TABLE dbo.tbPatient ADD ReasonReferredTo varchar(max) NULL
GO
IF COL_LENGTH('dbo.tbPatient', 'ReferredTo') IS NULL
ALTER TABLE dbo.tbPatient ADD ReferredTo varchar(500) NULL
GO
IF COL_LENGTH('dbo.tbPatient', 'HospID') IS NULL
ALTER TABLE dbo.tbPatient ADD HospID varchar(10) NULL
GO
IF COL_LENGTH('dbo.tbPatient', 'ReferringDr2') IS NULL
ALTER TABLE dbo.tbPatient ADD ReferringDr2 varchar(10) NULL
GO
IF COL_LENGTH('dbo.tbPatient', 'ReferringDr3') IS NULL
ALTER TABLE dbo.tbPatient ADD ReferringDr3 varchar(10) NULL
GO
IF COL_LENGTH('dbo.tbPatient', 'ReferringDr4') IS NULL
ALTER TABLE dbo.tbPatient ADD ReferringDr4 varchar(10) NULL
GO
IF COL_LENGTH('dbo.tbPatient', 'ReferringDr5') IS NULL
ALTER TABLE dbo.tbPatient ADD ReferringDr5 varchar(10) NULL
GO
