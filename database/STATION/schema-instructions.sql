-- The discharge instruction sheet a patient takes home: one sheet per admission, rewritten by each save.
CREATE TABLE tbNurseDischargeInstructions (
    TransNum     INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum        TEXT NOT NULL UNIQUE COLLATE NOCASE,
    Instructions TEXT,
    Medications  TEXT,
    CheckUpTo    TEXT,
    CheckUpInOn  TEXT,
    Diet         TEXT,
    Changed      INTEGER,
    UserID       TEXT,
    TransDate    TEXT,
    UpdatedBy    TEXT,
    UpdatedDate  TEXT
);

-- The medicines the patient takes home, in the order the nurse wrote them.
CREATE TABLE tbNurseDischargeMedications (
    MedNum    INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum     TEXT NOT NULL COLLATE NOCASE,
    Drug      TEXT,
    Dose      TEXT,
    Frequency TEXT,
    Duration  TEXT,
    TimeA     TEXT,
    TimeB     TEXT,
    TimeC     TEXT,
    Remarks   TEXT,
    Transdate TEXT,
    UserID    TEXT
);
CREATE INDEX ixNurseDischargeMedications ON tbNurseDischargeMedications (IDNum, MedNum);

-- The station's home care plan templates.
CREATE TABLE tbHCPInterpretation (
    Code            TEXT PRIMARY KEY COLLATE NOCASE,
    Description     TEXT COLLATE NOCASE,
    Status          INTEGER,
    ActivityLevel   TEXT,
    DietInstruction TEXT,
    Treatment       TEXT,
    WhatToObserve   TEXT,
    Consideration   TEXT,
    StationID       TEXT COLLATE NOCASE
);
CREATE INDEX ixHCPInterpretation ON tbHCPInterpretation (StationID, Description);

-- The home care plan of an admission, one per admission.
CREATE TABLE tbNurseHomeCarePlan (
    IDNum           TEXT PRIMARY KEY COLLATE NOCASE,
    PatientName     TEXT,
    Age             TEXT,
    PlanDate        TEXT,
    ActivityLevel   TEXT,
    DietInstruction TEXT,
    Treatment       TEXT,
    WhatToObserve   TEXT,
    Consideration   TEXT,
    DescriptionID   TEXT,
    FollowUpDoctor  TEXT,
    DocDate         TEXT,
    ReceivedBy      TEXT,
    ReceivedDate    TEXT,
    GuardianName    TEXT,
    DischargeNurse  TEXT,
    UserID          TEXT,
    TransDate       TEXT
);
