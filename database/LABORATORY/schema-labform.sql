-- The rows a laboratory request form prints, one per exam, under the nurse who saved or reprinted them; the
-- form is laid out from them inside the writing transaction.
CREATE TABLE tbLabRequestForm (
    Origin      TEXT,
    ExamID      TEXT COLLATE NOCASE,
    SpecimenID  TEXT,
    UserID      TEXT,
    SectionID   TEXT,
    ProcessBy   TEXT,
    Stat        TEXT,
    AccountNum  TEXT,
    RequestNum  TEXT,
    DoctorID    TEXT,
    RequestDate TEXT,
    EncodedBy   TEXT,
    CreatedAt   TEXT
);
CREATE INDEX ixLabRequestFormUser ON tbLabRequestForm (UserID, SectionID, Stat);
CREATE INDEX ixLabRequestFormCreated ON tbLabRequestForm (CreatedAt);
