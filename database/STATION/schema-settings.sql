-- Rules of the nursing stations: one row, read column by column.
CREATE TABLE tbNursing_Settings (
    ICUNoPreprinted              INTEGER,
    ValidateUnusedMedClearance   INTEGER,
    ICU_RadioExams_ICURate       INTEGER,
    ICUClinicalDFSTAT            INTEGER,
    ICUAutoRemarks               TEXT,
    ShowPrecautions              INTEGER,
    DOrderCaseRate               INTEGER,
    AdmMedsAdvQty                INTEGER,
    NoRoomTransfer               INTEGER,
    NoRequestingAfterFinalNotice INTEGER,
    PrintPHCSRequest             INTEGER,
    AppendDrugDescCharge         INTEGER,
    AssessmentMaxItems           INTEGER,
    NurseResultDispositionOnly   INTEGER,
    EditVSByAuthor               INTEGER,
    VSAllowINC                   INTEGER,
    AllowEditDeleteVitalSigns    INTEGER,
    ShowDischargeInstructions    INTEGER,
    PHICOneDay                   INTEGER
);
-- The station's own switches, one row per setting. Field is compared exactly (case counts); only rows with
-- status '1' are read; "1" switches a flag on.
CREATE TABLE tbNurseSetup (
    Field       TEXT NOT NULL,
    value       TEXT,
    Description TEXT,
    status      TEXT NOT NULL DEFAULT '1'
);
CREATE INDEX ixNurseSetupStatus ON tbNurseSetup (status);

-- The rights that can be granted; only Status 'A' rows are offered.
CREATE TABLE tbNurseUserSettings (
    Description TEXT,
    ItemID      TEXT NOT NULL,
    Status      TEXT NOT NULL DEFAULT 'A'
);
CREATE INDEX ixNurseUserSettingsStatus ON tbNurseUserSettings (Status);

-- Who last changed a nurse's rights, and when.
ALTER TABLE tbNurseUserRights ADD COLUMN ChangedBy TEXT;
ALTER TABLE tbNurseUserRights ADD COLUMN DateChanged TEXT;
