-- The medicines posted to an admission, one row per pharmacy stock-card line, with what the nurses gave of it.
ALTER TABLE tbNursePatientMedicines ADD COLUMN RequestNum INTEGER;
ALTER TABLE tbNursePatientMedicines ADD COLUMN Dosage TEXT;
ALTER TABLE tbNursePatientMedicines ADD COLUMN QtyFromPatient NUMERIC NOT NULL DEFAULT 0;
ALTER TABLE tbNursePatientMedicines ADD COLUMN OrderDate TEXT;
ALTER TABLE tbNursePatientMedicines ADD COLUMN UpdatedBy TEXT;
ALTER TABLE tbNursePatientMedicines ADD COLUMN StockSequence INTEGER;
ALTER TABLE tbNursePatientMedicines ADD COLUMN StockRefNum TEXT COLLATE NOCASE;
CREATE UNIQUE INDEX ixNursePatientMedicinesRequest ON tbNursePatientMedicines (RequestNum);
CREATE INDEX ixNursePatientMedicinesStock ON tbNursePatientMedicines (IDNum, StockSequence);
CREATE TRIGGER trNursePatientMedicinesRequest AFTER INSERT ON tbNursePatientMedicines WHEN NEW.RequestNum IS NULL
BEGIN
    UPDATE tbNursePatientMedicines SET RequestNum = NEW.rowid WHERE rowid = NEW.rowid;
END;

-- Each administration of a posted medicine: how much, when it was given and by whom.
CREATE TABLE tbNurse_AdministeredMedicines (
    TransNum          INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum             TEXT NOT NULL COLLATE NOCASE,
    DrugID            TEXT NOT NULL COLLATE NOCASE,
    Quantity          NUMERIC NOT NULL,
    RequestNum        INTEGER,
    AdministeredDate  TEXT NOT NULL,
    AdministeredBy    TEXT COLLATE NOCASE,
    EncodedBy         TEXT COLLATE NOCASE,
    TransRequestNum   TEXT,
    Remarks           TEXT,
    TransDate         TEXT NOT NULL
);
CREATE INDEX ixNurseAdministeredMedicines ON tbNurse_AdministeredMedicines (IDNum, DrugID, RequestNum);
CREATE INDEX ixNurseAdministeredMedicinesDate ON tbNurse_AdministeredMedicines (IDNum, AdministeredDate);

-- A part of a posted item given in its own unit (2 mL of a 10 mL vial), kept with the administration it was given in.
CREATE TABLE tbAdvMedicineQty (
    IDNum              TEXT NOT NULL COLLATE NOCASE,
    DrugID             TEXT NOT NULL COLLATE NOCASE,
    DrugName           TEXT,
    Unit               TEXT,
    PostedAmount       TEXT,
    CurrentAmount      TEXT,
    AmountAdministered TEXT,
    NurseID            TEXT COLLATE NOCASE,
    Transdate          TEXT NOT NULL,
    Hostname           TEXT,
    TransNo            TEXT
);
CREATE INDEX ixAdvMedicineQty ON tbAdvMedicineQty (IDNum, DrugID, Transdate);
