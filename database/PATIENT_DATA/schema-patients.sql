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
    ContactAddress      TEXT
);
CREATE INDEX ixMasterName ON tbMaster (LastName, FirstName);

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
    InvoiceNum   TEXT
);
CREATE INDEX ixPatientHospNum ON tbPatient (HospNum);
CREATE INDEX ixPatientRoom ON tbPatient (RoomID);
CREATE INDEX ixPatientOPD ON tbPatient (OPDIDNUM);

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
    CreditLine   NUMERIC,
    isSpecial    INTEGER,
    marrowby     TEXT
);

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
    AttendingDr1 TEXT COLLATE NOCASE
);
CREATE INDEX ixOutPatientHospNum ON tbOutPatient (HospNum);

CREATE TABLE tbPatientHistory (
    IDNum          TEXT PRIMARY KEY COLLATE NOCASE,
    Precautions    TEXT,
    AdmDiagnosis   TEXT,
    FinalDiagnosis TEXT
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
