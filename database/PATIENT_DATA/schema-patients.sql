-- Patients, their admissions and out-patient visits.

-- The patient master: one row per hospital number.
CREATE TABLE tbMaster (
    HospNum             TEXT PRIMARY KEY COLLATE NOCASE,
    LastName            TEXT COLLATE NOCASE,
    FirstName           TEXT COLLATE NOCASE,
    MiddleName          TEXT,
    Sex                 TEXT,
    BirthDate           TEXT,
    Address             TEXT,
    SeniorCitizenID     TEXT,
    isInternational     TEXT,
    OldHospNum          TEXT,
    ContactName         TEXT,
    ContactTelNumber    TEXT,
    ContactRelationship TEXT,
    ContactAddress      TEXT,
    CivilStatus         TEXT COLLATE NOCASE,
    BloodType           TEXT
);
CREATE INDEX ixMasterName ON tbMaster (LastName, FirstName);
-- The receivable search finds a last name by its case-folded beginning, accents and all (MUÑOZ finds Muñoz).
CREATE INDEX ixMasterLastNameFold ON tbMaster (FOLD(LastName));
-- The patient list searches names folded and without their apostrophes (O'Brien is found as OBRIEN); the names it
-- lists and the hospital number are kept beside the key, so a search of thousands of patients reads the index only.
CREATE INDEX ixMasterLastNameKey ON tbMaster (FOLD(REPLACE(LastName, '''', '')), LastName, FirstName, MiddleName, HospNum);

-- The patient's national-insurer status kept with the master: Philhealth '0' = none.
CREATE TABLE tbMaster2 (
    HospNum    TEXT PRIMARY KEY COLLATE NOCASE,
    Philhealth TEXT
);

-- In-patient admissions. BillingDate is set when billing closes the account.
CREATE TABLE tbPatient (
    IDNum        TEXT PRIMARY KEY COLLATE NOCASE,
    HospNum      TEXT NOT NULL COLLATE NOCASE,
    AdmDate      TEXT,
    DcrDate      TEXT,
    BillingDate  TEXT,
    RoomID       TEXT COLLATE NOCASE,
    AccountNum   TEXT COLLATE NOCASE,
    AccountNumII TEXT COLLATE NOCASE,
    OPDIDNUM     TEXT COLLATE NOCASE,
    AttendingDr1 TEXT COLLATE NOCASE,
    AttendingDr2 TEXT COLLATE NOCASE,
    InvoiceNum   TEXT,
    AdmittingDr  TEXT COLLATE NOCASE,
    HowAdmitted  TEXT COLLATE NOCASE
);
-- A patient's admissions with the dates and room the patient list shows, read from the index alone.
CREATE INDEX ixPatientHospNum ON tbPatient (HospNum, IDNum, AdmDate, DcrDate, BillingDate, RoomID);
CREATE INDEX ixPatientRoom ON tbPatient (RoomID);
CREATE INDEX ixPatientOPD ON tbPatient (OPDIDNUM);
-- The hospital's admitted patients (no discharge date yet).
CREATE INDEX ixPatientOpen ON tbPatient (DcrDate);

-- The admission's other attributes. isSpecial: 0 regular, 1 or 9 special
-- (foundation rates); marrowby: the foundation code (0, 1 or "JC").
CREATE TABLE tbPatient2 (
    IDNum        TEXT PRIMARY KEY COLLATE NOCASE,
    TransplantID TEXT,
    DialysisID   TEXT,
    PackageID    TEXT COLLATE NOCASE,
    VIP          INTEGER,
    OkeyICU      INTEGER,
    PatientsMed  INTEGER,
    PatientClass TEXT,
    CreditLine   MONEY,
    isSpecial    INTEGER,
    marrowby     TEXT,
    DietID       TEXT COLLATE NOCASE,
    -- Department credit flags: 1 when the department charges the account, 0 when the patient pays it in cash first.
    OkeyLab      INTEGER DEFAULT 1,
    OkeyXray     INTEGER DEFAULT 1,
    OkeyUltra    INTEGER DEFAULT 1,
    OkeyCT       INTEGER DEFAULT 1,
    OkeyPT       INTEGER DEFAULT 1,
    OkeyRTS      INTEGER DEFAULT 1,
    OkeyAU       INTEGER DEFAULT 1,
    OkeyNU       INTEGER DEFAULT 1,
    OkeyHS       INTEGER DEFAULT 1,
    OkeyPH       INTEGER DEFAULT 1,
    OkeyCS       INTEGER DEFAULT 1
);
-- The credit flags the patient list colours its rows by, read from the index alone.
CREATE INDEX ixPatient2ListCredit ON tbPatient2 (IDNum, OkeyICU, OkeyLab, OkeyXray, OkeyUltra, OkeyPH, OkeyCS);

-- Out-patient visits: numbers ending in "B". ERNUM is set for emergency-room visits.
CREATE TABLE tbOutPatient (
    IDNum       TEXT PRIMARY KEY COLLATE NOCASE,
    HospNum     TEXT NOT NULL COLLATE NOCASE,
    AdmDate     TEXT,
    DcrDate     TEXT,
    BillingDate TEXT,
    AccountNum  TEXT COLLATE NOCASE,
    PackageID   TEXT COLLATE NOCASE,
    ERNUM       TEXT,
    RateType    TEXT,
    isSpecial   INTEGER,
    marrowby    TEXT,
    AttendingDr1 TEXT COLLATE NOCASE,
    StationID   TEXT COLLATE NOCASE
);
-- By the hospital number only: with the visit's columns beside it, the census would scan this index whole rather
-- than find the unit's open visits through ixOutPatientStation.
CREATE INDEX ixOutPatientHospNum ON tbOutPatient (HospNum);
CREATE INDEX ixOutPatientOpen ON tbOutPatient (DcrDate, AdmDate);
CREATE INDEX ixOutPatientStation ON tbOutPatient (StationID, DcrDate);

CREATE TABLE tbPatientHistory (
    IDNum          TEXT PRIMARY KEY COLLATE NOCASE,
    Precautions    TEXT,
    AdmDiagnosis   TEXT,
    FinalDiagnosis TEXT,
    ChiefComplaint      TEXT,
    AdmittingImpression TEXT,
    Height              TEXT,
    Weight              TEXT
);

CREATE TABLE tbOutPatientHistory (
    IDNum       TEXT PRIMARY KEY COLLATE NOCASE,
    Precautions TEXT
);

-- The emergency room's notice that one of its patients is being admitted.
CREATE TABLE tbER_Admitting_Communication (
    IDNum        TEXT COLLATE NOCASE,
    OPDIDNum     TEXT COLLATE NOCASE,
    RecordStatus TEXT
);
CREATE INDEX ixERAdmittingIDNum ON tbER_Admitting_Communication (IDNum);

-- National-insurer (PhilHealth) membership declared for an admission or visit; Status 'A' = verified.
CREATE TABLE tbPatientPHIC (
    IDNum      TEXT PRIMARY KEY COLLATE NOCASE,
    PHICNumber TEXT,
    MemberType TEXT,
    Status     TEXT
);

-- A room transfer made by the admitting department; the receiving station confirms (RecordStatus 'C') or revokes
-- ('R') it. Empty or null while it waits.
CREATE TABLE tbRoom_Transfer_Communication (
    TransNum          INTEGER PRIMARY KEY,
    IDNum             TEXT NOT NULL COLLATE NOCASE,
    HospNum           TEXT COLLATE NOCASE,
    OriginalRoomID    TEXT,
    DestinationRoomID TEXT,
    TransferDate      TEXT,
    RecordStatus      TEXT,
    ConfirmedBy       TEXT,
    ConfirmedDate     TEXT
);
CREATE INDEX ixRoomTransferCommIDNum ON tbRoom_Transfer_Communication (IDNum, RecordStatus);
