-- What the station reports read besides the admissions themselves.

-- The daily census as the admitting office prepares it for a station and a day, one list per workstation.
CREATE TABLE tbCensusByStation (
    Hostname     TEXT COLLATE NOCASE,
    StationID    TEXT COLLATE NOCASE,
    CensusDate   TEXT,
    RoomID       TEXT,
    IDNum        TEXT,
    HospNum      TEXT,
    PatientName  TEXT,
    AdmDate      TEXT,
    DcrDate      TEXT,
    Doctor       TEXT,
    Diagnosis    TEXT,
    PatientClass TEXT,
    Company      TEXT
);
CREATE INDEX ixCensusByStation ON tbCensusByStation (Hostname, StationID);

-- A census of a day reads the room's admissions still open or closed after that day, not its whole history.
CREATE INDEX ixPatientRoomDischarge ON tbPatient (RoomID, DcrDate);
CREATE INDEX ixPatientAdmDate ON tbPatient (AdmDate);

-- Where the admission came from (ER, OPD, WARD, OR, TRANSFER), as admitting records it. How it ended is the
-- discharge's own result and disposition (tbPatient).
CREATE TABLE tbPatientDisposition (
    IDNum        TEXT PRIMARY KEY COLLATE NOCASE,
    AdmittedFrom TEXT
);
