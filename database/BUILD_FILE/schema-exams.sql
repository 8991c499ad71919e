-- The exam masters the ordering checks read, with the laboratory's specimens and profiles.

CREATE TABLE tbCoLabExam (
    LabExamID    TEXT PRIMARY KEY COLLATE NOCASE,
    LabExamName  TEXT,
    Stat         TEXT,            -- 'Y' always STAT, 'N' always routine, else by the clock
    Isprocedure  INTEGER,
    Openquantity INTEGER,
    MaxQty       NUMERIC,
    Unrestricted TEXT
);

CREATE TABLE tbCoXrayExam (
    XrayExamID   TEXT PRIMARY KEY COLLATE NOCASE,
    XrayExamName TEXT,
    Isprocedure  INTEGER,
    Openquantity INTEGER,
    MaxQty       NUMERIC
);

CREATE TABLE tbCoUltraExam (
    UltraExamID   TEXT PRIMARY KEY COLLATE NOCASE,
    UltraExamName TEXT,
    Isprocedure   INTEGER,
    Openquantity  INTEGER,
    MaxQty        NUMERIC
);

CREATE TABLE tbCoLabSpecimen (
    Code        TEXT PRIMARY KEY COLLATE NOCASE,
    Description TEXT
);

CREATE TABLE tbCoLabSpecimenExam (
    LabExamID    TEXT NOT NULL COLLATE NOCASE,
    SpecimenCode TEXT NOT NULL COLLATE NOCASE,
    PRIMARY KEY (LabExamID, SpecimenCode)
);

-- A laboratory profile is itself an orderable exam standing for its member exams.
CREATE TABLE tbCoLabProfileExam (
    ProfileID TEXT NOT NULL COLLATE NOCASE,
    ExamID    TEXT NOT NULL COLLATE NOCASE,
    PRIMARY KEY (ProfileID, ExamID)
);
