-- The hemodialysis unit's own files, as the nursing station sees them.

-- Types of vascular access offered to the ward; Status 1 = in use.
CREATE TABLE tbHemoAccess (
    AccessID    TEXT PRIMARY KEY,
    Description TEXT,
    Status      INTEGER
);

-- Dialyzer filters stocked by the unit; Status 1 = in use.
CREATE TABLE tbHemoDialyzer (
    DialyzerID  TEXT PRIMARY KEY COLLATE NOCASE,
    Description TEXT COLLATE NOCASE,
    Status      INTEGER
);
CREATE INDEX ixHemoDialyzerDescription ON tbHemoDialyzer (Status, Description);

-- One notification sent by a ward. RecordStatus: empty while pending, 'P' once the unit has taken it,
-- 'R' when the ward revoked it.
CREATE TABLE tbHemo_Communication (
    RequestNum       TEXT PRIMARY KEY,
    HospNum          TEXT COLLATE NOCASE,
    IdNum            TEXT NOT NULL COLLATE NOCASE,
    TransDate        TEXT NOT NULL,
    StationID        TEXT COLLATE NOCASE,
    RoomID           TEXT,
    PatientClass     TEXT,
    HemoDate         TEXT,
    Duration         TEXT,
    AccessType       TEXT,
    DialyzerID       TEXT,
    ConsultantID     TEXT,
    FellowID         TEXT,
    Diagnosis        TEXT,
    Dialyzate        TEXT,
    Heparin          TEXT,
    Others           TEXT,
    ProtamineSulfate TEXT,
    TransactionType  TEXT,
    PatientType      TEXT,
    TreatmentType    TEXT,
    PriorityLevel    TEXT,
    BFR              TEXT,
    DFR              TEXT,
    UserID           TEXT COLLATE NOCASE,
    RecordStatus     TEXT,
    RevokeDate       TEXT
);
CREATE INDEX ixHemoCommunicationIdNum ON tbHemo_Communication (IdNum, RecordStatus);
CREATE INDEX ixHemoCommunicationStation ON tbHemo_Communication (StationID, TransDate);
