-- The nurses' own record of a stay: vital signs, the monitoring marker of each admission and the nurses' notes.

-- One row per set of readings. The readings are kept as the nurse typed them; TRANSNUM is given by the counter
-- below inside the saving transaction.
CREATE TABLE tbNurseVitalSigns (
    TRANSNUM     TEXT PRIMARY KEY COLLATE NOCASE,
    IDNUM        TEXT NOT NULL COLLATE NOCASE,
    TRANSDATE    TEXT,
    BP           TEXT,
    TEMPERATURE  TEXT,
    PULSERATE    TEXT,
    RESPRATE     TEXT,
    O2Sat        TEXT,
    NInitial     TEXT COLLATE NOCASE,
    Protocol     TEXT,
    ProcItemID   TEXT,
    Status       TEXT,
    Remarks      TEXT,
    ScheduleTime TEXT,
    EncodeDate   TEXT
);
CREATE INDEX ixNurseVitalSignsIdnum ON tbNurseVitalSigns (IDNUM, TRANSDATE);
CREATE TABLE tbNurseVitalSignsCounter (
    ID         INTEGER PRIMARY KEY,
    LastNumber INTEGER NOT NULL
);
INSERT INTO tbNurseVitalSignsCounter (ID, LastNumber) VALUES (1, 0);

-- The latest readings and the monitoring protocol of each admission, with the time the next set is due: the
-- unit's monitor board reads it.
CREATE TABLE tbNurseMonitorMarker (
    IDNUM       TEXT PRIMARY KEY COLLATE NOCASE,
    BP          TEXT,
    TEMPERATURE TEXT,
    PULSERATE   TEXT,
    RESPRATE    TEXT,
    UserID      TEXT COLLATE NOCASE,
    Protocol    TEXT,
    ProcItemID  TEXT,
    Status      TEXT,
    LastUpdate  TEXT,
    NextDue     TEXT
);

-- One row per note; the author is the user who signed it.
CREATE TABLE tbNurseNotes (
    TransNum   INTEGER PRIMARY KEY AUTOINCREMENT,
    IdNum      TEXT NOT NULL COLLATE NOCASE,
    TransDate  TEXT,
    Dayshift   TEXT,
    Notes      TEXT,
    UserID     TEXT COLLATE NOCASE,
    StationID  TEXT COLLATE NOCASE,
    EncodeDate TEXT
);
CREATE INDEX ixNurseNotesIdnum ON tbNurseNotes (IdNum, TransDate);
