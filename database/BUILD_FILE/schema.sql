-- The hospital's master files.

-- The doctor file: DoctorID is the key wherever a doctor is named by code.
CREATE TABLE tbCoDoctor (
    DoctorID   TEXT PRIMARY KEY COLLATE NOCASE,
    Lastname   TEXT COLLATE NOCASE,
    Firstname  TEXT COLLATE NOCASE,
    Middlename TEXT,
    Specialty  TEXT,
    CELLPHONE  TEXT,
    PHICRole   TEXT,
    Status     TEXT NOT NULL DEFAULT 'A'
);
CREATE INDEX ixCoDoctorName ON tbCoDoctor (Lastname, Firstname);

-- Diets, civil statuses and the ways a patient comes to be admitted, by code.
CREATE TABLE tbCoDiet (
    DietID TEXT PRIMARY KEY COLLATE NOCASE,
    Diet   TEXT
);
CREATE TABLE tbCoCivilStatus (
    CivilStatusID TEXT PRIMARY KEY COLLATE NOCASE,
    Description   TEXT
);
CREATE TABLE tbCoHowAdmitted (
    HowAdmittedID TEXT PRIMARY KEY COLLATE NOCASE,
    Description   TEXT
);
