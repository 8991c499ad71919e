-- The exam masters the ordering checks read, with the laboratory's specimens and profiles.

CREATE TABLE tbCoLabExam (
    LabExamID    TEXT PRIMARY KEY COLLATE NOCASE,
    LabExamName  TEXT,
    Stat         TEXT,            -- 'Y' always STAT, 'N' always routine, else by the clock
    Isprocedure  INTEGER,
    Openquantity INTEGER,
    MaxQty       NUMERIC,
    Unrestricted TEXT,            -- '1' orderable for cash-basis patients
    Status       TEXT DEFAULT 'A',  -- 'A' active
    Common       TEXT DEFAULT 'Y',  -- 'Y' offered in the chart's own list
    LabSectionID TEXT             -- the laboratory section that runs it
);

CREATE TABLE tbCoXrayExam (
    XrayExamID   TEXT PRIMARY KEY COLLATE NOCASE,
    XrayExamName TEXT,
    Isprocedure  INTEGER,
    Openquantity INTEGER,
    MaxQty       NUMERIC,
    Unrestricted TEXT,
    Status       TEXT DEFAULT 'A',
    Common       TEXT DEFAULT 'Y',
    RateG        MONEY          -- the rate of a patient lying in an ICU room
);

CREATE TABLE tbCoUltraExam (
    UltraExamID   TEXT PRIMARY KEY COLLATE NOCASE,
    UltraExamName TEXT,
    Isprocedure   INTEGER,
    Openquantity  INTEGER,
    MaxQty        NUMERIC,
    Unrestricted  TEXT,
    Status        TEXT DEFAULT 'A',
    Common        TEXT DEFAULT 'Y',
    RateG         MONEY
);

CREATE TABLE tbCoLabSpecimen (
    SpecimenID TEXT PRIMARY KEY COLLATE NOCASE,
    Specimen   TEXT
);

CREATE TABLE tbCoLabSpecimenExam (
    LabExamID    TEXT NOT NULL COLLATE NOCASE,
    SpecimenID   TEXT COLLATE NOCASE,
    PRIMARY KEY (LabExamID, SpecimenID)
);

-- A laboratory profile is itself an orderable exam standing for its member exams.
CREATE TABLE tbCoLabProfileExam (
    ProfileID TEXT NOT NULL COLLATE NOCASE,
    ExamID    TEXT NOT NULL COLLATE NOCASE,
    PRIMARY KEY (ProfileID, ExamID)
);

-- The exams of the departments ordered through their checklists (PT, CT, PA, AU, HS, NU, NE).
CREATE TABLE tbCoDepartmentExam (
    DepartmentID TEXT NOT NULL COLLATE NOCASE,
    ExamID       TEXT NOT NULL COLLATE NOCASE,
    ExamName     TEXT,
    Status       TEXT DEFAULT 'A',
    PRIMARY KEY (DepartmentID, ExamID)
);

-- The departments offered in the chart's other-departments list.
CREATE TABLE tbCoOtherExamDepartment (
    RevenueID TEXT PRIMARY KEY COLLATE NOCASE,
    ItemName  TEXT
);
