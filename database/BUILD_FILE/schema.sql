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
