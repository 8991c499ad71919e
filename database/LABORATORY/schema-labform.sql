-- The rows a laboratory request form prints, one per exam, under the key of the save or reprint that wrote
-- them; the form reads only its own key's rows.
CREATE TABLE tbLabRequestForm (
    FormKey     TEXT COLLATE NOCASE,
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
CREATE INDEX ixLabRequestFormKey ON tbLabRequestForm (FormKey, SectionID, Stat);
