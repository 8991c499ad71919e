-- The nurses' admitting profile of one admission: past, family and personal history codes, the brief history and
-- the physical examination by body part, with who signed it and when.
CREATE TABLE tbNurseProfile (
    Hospnum        TEXT COLLATE NOCASE,
    IDNum          TEXT COLLATE NOCASE,
    PH1 TEXT, PH2 TEXT, PH3 TEXT, PH4 TEXT,
    FH1 TEXT, FH2 TEXT, FH3 TEXT, FH4 TEXT,
    PSH1 TEXT, PSH2 TEXT, PSH3 TEXT,
    BriefHistory   TEXT,
    PEskin         TEXT,
    PEheadneck     TEXT,
    PEthorax       TEXT,
    PEabdomen      TEXT,
    PEextremeties  TEXT,
    PElympnodes    TEXT,
    PEgenitalia    TEXT,
    PErectal       TEXT,
    PEneurological TEXT,
    PEOthers       TEXT,
    Others         TEXT,
    TransDate      TEXT,
    UserID         TEXT,
    PRIMARY KEY (Hospnum, IDNum)
);
