-- The administration record checks, inside the save's transaction, how much of a posted medicine is still to be
-- given; the medication sheet prints each medicine's dosage as ordered. The table is the hospital's own
-- (sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines writes it); where it holds these facts under other names,
-- make a view with these columns.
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
