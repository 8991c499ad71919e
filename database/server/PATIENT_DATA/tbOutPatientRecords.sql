-- What the patient record reads of an out-patient visit: the visit's doctors, and the admitting diagnosis, chief
-- complaint, diagnosis, height and weight on the visit's history, which the station's doctors, height and weight and
-- missing-data saves write through the hospital's own procedures for a visit's number and read back under their
-- lock (the out-patient record and the clinical summary read the chief complaint and diagnosis).
USE PATIENT_DATA
GO
IF COL_LENGTH('dbo.tbOutPatient', 'AttendingDr1') IS NULL
ALTER TABLE dbo.tbOutPatient ADD AttendingDr1 varchar(10) NULL
GO
IF COL_LENGTH('dbo.tbOutPatient', 'AttendingDr2') IS NULL
ALTER TABLE dbo.tbOutPatient ADD AttendingDr2 varchar(10) NULL
GO
IF COL_LENGTH('dbo.tbOutPatient', 'AttendingDr3') IS NULL
ALTER TABLE dbo.tbOutPatient ADD AttendingDr3 varchar(10) NULL
GO
IF COL_LENGTH('dbo.tbOutPatient', 'AttendingDr4') IS NULL
ALTER TABLE dbo.tbOutPatient ADD AttendingDr4 varchar(10) NULL
GO
IF COL_LENGTH('dbo.tbOutPatient', 'AttendingDr5') IS NULL
ALTER TABLE dbo.tbOutPatient ADD AttendingDr5 varchar(10) NULL
GO
IF COL_LENGTH('dbo.tbOutPatient', 'AttendingDr6') IS NULL
ALTER TABLE dbo.tbOutPatient ADD AttendingDr6 varchar(10) NULL
GO
IF COL_LENGTH('dbo.tbOutPatient', 'AttendingDr7') IS NULL
ALTER TABLE dbo.tbOutPatient ADD AttendingDr7 varchar(10) NULL
GO
IF COL_LENGTH('dbo.tbOutPatient', 'AttendingDr8') IS NULL
ALTER TABLE dbo.tbOutPatient ADD AttendingDr8 varchar(10) NULL
GO
IF COL_LENGTH('dbo.tbOutPatient', 'AttendingDr9') IS NULL
ALTER TABLE dbo.tbOutPatient ADD AttendingDr9 varchar(10) NULL
GO
IF COL_LENGTH('dbo.tbOutPatient', 'AttendingDr10') IS NULL
ALTER TABLE dbo.tbOutPatient ADD AttendingDr10 varchar(10) NULL
GO
IF COL_LENGTH('dbo.tbOutPatient', 'AttendingDr11') IS NULL
ALTER TABLE dbo.tbOutPatient ADD AttendingDr11 varchar(10) NULL
GO
IF COL_LENGTH('dbo.tbOutPatient', 'AttendingDr12') IS NULL
ALTER TABLE dbo.tbOutPatient ADD AttendingDr12 varchar(10) NULL
GO
IF COL_LENGTH('dbo.tbOutPatient', 'AttendingDr13') IS NULL
ALTER TABLE dbo.tbOutPatient ADD AttendingDr13 varchar(10) NULL
GO
IF COL_LENGTH('dbo.tbOutPatient', 'AttendingDr14') IS NULL
ALTER TABLE dbo.tbOutPatient ADD AttendingDr14 varchar(10) NULL
GO
IF COL_LENGTH('dbo.tbOutPatient', 'AttendingDr15') IS NULL
ALTER TABLE dbo.tbOutPatient ADD AttendingDr15 varchar(10) NULL
GO
IF COL_LENGTH('dbo.tbOutPatient', 'AdmittingDr') IS NULL
ALTER TABLE dbo.tbOutPatient ADD AdmittingDr varchar(10) NULL
GO
IF COL_LENGTH('dbo.tbOutPatient', 'ReferringDr') IS NULL
ALTER TABLE dbo.tbOutPatient ADD ReferringDr varchar(10) NULL
GO
IF COL_LENGTH('dbo.tbOutPatientHistory', 'AdmDiagnosis') IS NULL
ALTER TABLE dbo.tbOutPatientHistory ADD AdmDiagnosis varchar(max) NULL
GO
IF COL_LENGTH('dbo.tbOutPatientHistory', 'Height') IS NULL
ALTER TABLE dbo.tbOutPatientHistory ADD Height varchar(10) NULL
GO
IF COL_LENGTH('dbo.tbOutPatientHistory', 'Weight') IS NULL
ALTER TABLE dbo.tbOutPatientHistory ADD Weight varchar(10) NULL
GO
IF COL_LENGTH('dbo.tbOutPatientHistory', 'ChiefComplaint') IS NULL
ALTER TABLE dbo.tbOutPatientHistory ADD ChiefComplaint varchar(max) NULL
GO
IF COL_LENGTH('dbo.tbOutPatientHistory', 'Diagnosis') IS NULL
ALTER TABLE dbo.tbOutPatientHistory ADD Diagnosis varchar(max) NULL
GO
