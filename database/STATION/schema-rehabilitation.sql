-- Free-text requests to rehabilitation medicine. Status: 'P' waiting, 'C' cancelled by the station; the
-- department marks the rows it has done ('R') with the date and its staff.
CREATE TABLE tbNursePTRequestLink (
    Requestnum   INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum        TEXT NOT NULL COLLATE NOCASE,
    NurseID      TEXT COLLATE NOCASE,
    Remarks      TEXT,
    RequestDocID TEXT COLLATE NOCASE,
    RequestDate  TEXT,
    Status       TEXT NOT NULL DEFAULT 'P',
    ProcessDate  TEXT,
    ProcessBy    TEXT COLLATE NOCASE,
    RevokeDate   TEXT,
    RevokeBy     TEXT COLLATE NOCASE
);
CREATE INDEX ixNursePTRequestLinkIDNum ON tbNursePTRequestLink (IDNum);
