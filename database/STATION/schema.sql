-- The station's own tables.

CREATE TABLE tbStationLogs (
    Idnum     TEXT COLLATE NOCASE,
    Transdate TEXT NOT NULL,
    Remarks   TEXT,
    UserID    TEXT COLLATE NOCASE,
    Hostname  TEXT,
    StationID TEXT COLLATE NOCASE
);
CREATE INDEX ixStationLogsDate ON tbStationLogs (StationID, Transdate);
CREATE INDEX ixStationLogsIdnum ON tbStationLogs (Idnum);

-- One row per employee: "|" before each granted right code.
CREATE TABLE tbNurseUserRights (
    EmployeeID     TEXT PRIMARY KEY COLLATE NOCASE,
    EmployeeRights TEXT
);
