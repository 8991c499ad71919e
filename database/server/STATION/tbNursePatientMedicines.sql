-- The administration record checks, inside the save's transaction, how much of a posted medicine is still to be
-- given, and reads back the administration row the save has just written so that an advance entry names it.
-- Both tables are the hospital's own (sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines and
-- sp_Nurse_Save_Patient_AdministeredMedicines write them); where they hold these facts under other names, make
-- views with these columns.
USE STATION
GO
IF OBJECT_ID('dbo.tbNursePatientMedicines', 'U') IS NULL AND OBJECT_ID('dbo.tbNursePatientMedicines', 'V') IS NULL
CREATE TABLE dbo.tbNursePatientMedicines (
    RequestNum      int IDENTITY(1, 1) PRIMARY KEY, -- the medicine's request number in the administration record
    IDNum           varchar(15)   NOT NULL,
    ItemID          varchar(15)   NOT NULL,
    RequestDate     datetime      NOT NULL,
    QtyRequested    numeric(12,4) NOT NULL DEFAULT 0, -- posted, less what was returned
    QtyAdministered numeric(12,4) NOT NULL DEFAULT 0,
    QtyFromPatient  numeric(12,4) NOT NULL DEFAULT 0,
    Dosage          varchar(50)   NULL, -- as the doctor ordered it, printed on the medication sheet
    OrderDate       datetime      NULL, -- when the doctor ordered it
    StockSequence   int           NULL  -- the stock-card line its posting wrote
)
GO
IF OBJECT_ID('dbo.tbNurse_AdministeredMedicines', 'U') IS NULL
   AND OBJECT_ID('dbo.tbNurse_AdministeredMedicines', 'V') IS NULL
CREATE TABLE dbo.tbNurse_AdministeredMedicines (
    TransNum  int IDENTITY(1, 1) PRIMARY KEY,
    IDNum     varchar(15)   NOT NULL,
    DrugID    varchar(15)   NOT NULL,
    Quantity  numeric(12,4) NOT NULL,
    EncodedBy varchar(10)   NULL,
    RequestNum       int          NULL, -- the posted medicine given (tbNursePatientMedicines.RequestNum)
    AdministeredDate datetime     NULL,
    AdministeredBy   varchar(10)  NULL,
    Remarks          varchar(255) NULL
)
GO
-- A table the hospital already has gains the columns the station reads.
IF COL_LENGTH('dbo.tbNursePatientMedicines', 'Dosage') IS NULL
ALTER TABLE dbo.tbNursePatientMedicines ADD Dosage varchar(50) NULL
GO
IF COL_LENGTH('dbo.tbNursePatientMedicines', 'OrderDate') IS NULL
ALTER TABLE dbo.tbNursePatientMedicines ADD OrderDate datetime NULL
GO
IF COL_LENGTH('dbo.tbNursePatientMedicines', 'StockSequence') IS NULL
ALTER TABLE dbo.tbNursePatientMedicines ADD StockSequence int NULL
GO
IF COL_LENGTH('dbo.tbNurse_AdministeredMedicines', 'RequestNum') IS NULL
ALTER TABLE dbo.tbNurse_AdministeredMedicines ADD RequestNum int NULL
GO
IF COL_LENGTH('dbo.tbNurse_AdministeredMedicines', 'AdministeredDate') IS NULL
ALTER TABLE dbo.tbNurse_AdministeredMedicines ADD AdministeredDate datetime NULL
GO
IF COL_LENGTH('dbo.tbNurse_AdministeredMedicines', 'AdministeredBy') IS NULL
ALTER TABLE dbo.tbNurse_AdministeredMedicines ADD AdministeredBy varchar(10) NULL
GO
IF COL_LENGTH('dbo.tbNurse_AdministeredMedicines', 'Remarks') IS NULL
ALTER TABLE dbo.tbNurse_AdministeredMedicines ADD Remarks varchar(255) NULL
GO
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = 'ixNurseAdministeredMedicines' AND object_id = OBJECT_ID('dbo.tbNurse_AdministeredMedicines'))
CREATE INDEX ixNurseAdministeredMedicines ON dbo.tbNurse_AdministeredMedicines (IDNum, DrugID, EncodedBy, TransNum)
GO
