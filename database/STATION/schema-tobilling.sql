-- The discharge order to billing rides on the admission's discharge notice. RecordStatus: 'S' saved (not yet
-- sent), 'F' final order sent to billing, 'P' billing printed the processing sheet, 'Y' the processing sheet was
-- forwarded to billing, 'R' billing returned the order; 'C' a cancelled notice, no longer an order. The order's time
-- and remarks are the notice's OrderedDate and Remarks.
ALTER TABLE tbNurseDischargeNotice ADD COLUMN BillUpTo TEXT;
ALTER TABLE tbNurseDischargeNotice ADD COLUMN OperationDate TEXT;
ALTER TABLE tbNurseDischargeNotice ADD COLUMN procedures TEXT;
ALTER TABLE tbNurseDischargeNotice ADD COLUMN MedicalFees TEXT;
ALTER TABLE tbNurseDischargeNotice ADD COLUMN FinalDiagnosis TEXT;
ALTER TABLE tbNurseDischargeNotice ADD COLUMN PatientName TEXT;
ALTER TABLE tbNurseDischargeNotice ADD COLUMN PatientType TEXT;
ALTER TABLE tbNurseDischargeNotice ADD COLUMN AutoOrderTime INTEGER;

-- The case-rate tag of a saved diagnosis or procedure row: '1' first case rate, '2' second, '' none.
ALTER TABLE tbPxICDRVS ADD COLUMN CaseType TEXT;
CREATE INDEX ixPxICDRVSIDNumICD ON tbPxICDRVS (IDNum, ICD);


-- The professional fees of the case-rate discharge order: CaseType '1' first case rate's doctors, '2' second's,
-- '' the other doctors; OrderNumber the row's place in its grid.
CREATE TABLE tbNurseProfFees (
    IDNum       TEXT NOT NULL COLLATE NOCASE,
    DoctorID    TEXT COLLATE NOCASE,
    DoctorName  TEXT,
    PF          MONEY,
    OrderNumber TEXT,
    CaseType    TEXT,
    RoleID      TEXT
);
CREATE INDEX ixNurseProfFeesIDNum ON tbNurseProfFees (IDNum);

-- The roles a doctor takes in the insurer's claim; RoleColor the role's text colour (0xBBGGRR as a number), Status
-- 'Y' for a role offered.
CREATE TABLE tbPHICDxRole (
    RoleID    TEXT PRIMARY KEY COLLATE NOCASE,
    Role      TEXT,
    RoleColor TEXT,
    Status    TEXT
);

-- Doctors who saw the patient beyond those of the admission record (consultants called in for a day).
CREATE TABLE tbNurseAdditionalDoctors (
    IDNum    TEXT NOT NULL COLLATE NOCASE,
    DoctorID TEXT NOT NULL COLLATE NOCASE
);
CREATE INDEX ixNurseAdditionalDoctorsIDNum ON tbNurseAdditionalDoctors (IDNum);

-- The discharge instruction sheet must be complete (instructions and medicines) before the order goes to billing.
ALTER TABLE tbNursing_Settings ADD COLUMN RequireDcrInstructionsBeforeClearance INTEGER;

-- The billing checklist of the discharge order: the hospital's items (ItemID 1 to 5 are open points the order's
-- remarks carry while pending) and the items the station marked done when it sent the order.
CREATE TABLE tbNurseBillingCheckListItems (
    ItemID INTEGER PRIMARY KEY,
    Item   TEXT NOT NULL,
    Status TEXT
);
CREATE TABLE tbNurse_BillingCheckList (
    IDNum     TEXT NOT NULL COLLATE NOCASE,
    ItemID    INTEGER NOT NULL,
    UserID    TEXT,
    TransDate TEXT
);
CREATE INDEX ixNurseBillingCheckListIDNum ON tbNurse_BillingCheckList (IDNum);
