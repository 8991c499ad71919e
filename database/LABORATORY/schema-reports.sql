-- Released laboratory results by section: CH chemistry, HE hematology, IS immunology and serology, MB microbiology,
-- MS microscopy. A culture's organism and its antibiotic sensitivities are rows of their own (Organism,
-- Antibiotic, Sensitivity S/I/R).
CREATE TABLE tbLabResults (
    IDNum        TEXT COLLATE NOCASE,
    RequestNum   TEXT COLLATE NOCASE,
    SectionID    TEXT,
    ExamName     TEXT,
    Seq          INTEGER,
    TestName     TEXT,
    Result       TEXT,
    Unit         TEXT,
    NormalValues TEXT,
    Flag         TEXT,
    Specimen     TEXT,
    Organism     TEXT,
    Antibiotic   TEXT,
    Sensitivity  TEXT,
    ResultDate   TEXT,
    MedTech      TEXT,
    Pathologist  TEXT,
    Remarks      TEXT
);
CREATE INDEX ixLabResults ON tbLabResults (IDNum, SectionID);
