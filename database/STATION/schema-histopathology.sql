-- Cytology and surgical pathology requests of the station: ExamType 'C' cytology, 'S' surgical pathology. Status:
-- 'P' waiting for the laboratory, which marks the rows it takes ('R') with the date and its staff.
CREATE TABLE tbNurseHistopathRequest (
    RequestNum   INTEGER PRIMARY KEY AUTOINCREMENT,
    IDNum        TEXT NOT NULL COLLATE NOCASE,
    ExamType     TEXT NOT NULL,
    Specimen     TEXT NOT NULL,
    ClinicalData TEXT,
    RequestDocID TEXT COLLATE NOCASE,
    RequestedBy  TEXT,
    NurseID      TEXT COLLATE NOCASE,
    StationID    TEXT COLLATE NOCASE,
    RequestDate  DATETIME,
    Status       TEXT NOT NULL DEFAULT 'P',
    ProcessDate  DATETIME,
    ProcessBy    TEXT COLLATE NOCASE
);
CREATE INDEX ixNurseHistopathRequestIDNum ON tbNurseHistopathRequest (IDNum);
