-- The operating room's scheduling database, as far as the station reads and writes it.

-- The operating rooms the day planner shows, left to right by SortOrder; a room out of service has Status 'I'.
CREATE TABLE tbORRooms (
    RoomName  TEXT PRIMARY KEY COLLATE NOCASE,
    SortOrder INTEGER,
    Status    TEXT NOT NULL DEFAULT 'A'
);

-- The day planner's layout, first row only: the first slot of the day (its time of day counts), the day's length
-- and the step of its slots, both in minutes.
CREATE TABLE tbORApplication (
    StartTime         TEXT,
    DayLength         INTEGER,
    ScheduleIncrement INTEGER
);

-- The bookings the operating room has put on its rooms; Length in minutes.
CREATE TABLE tbORSchedule (
    ScheduleID   INTEGER PRIMARY KEY,
    RoomName     TEXT COLLATE NOCASE,
    StartTime    TEXT NOT NULL,
    Length       INTEGER,
    Description  TEXT,
    CategoryName TEXT,
    RequestID    INTEGER
);
-- A day's bookings are read from the index alone.
CREATE INDEX ixORScheduleStart ON tbORSchedule (StartTime, RoomName, Length, CategoryName, Description);

-- The stations' requests for an operating-room slot. The request number is the row's own, taken as the row is
-- written. Status: 'Pending' until the operating room confirms the slot ('Confirmed') or the station revokes it
-- ('Revoked').
CREATE TABLE tbORScheduleRequest (
    RequestID            INTEGER PRIMARY KEY,
    ScheduleDate         TEXT,
    Description          TEXT,
    StartTime            TEXT,
    IDNum                TEXT COLLATE NOCASE,
    UserID               TEXT,
    ProcedureCode        TEXT COLLATE NOCASE,
    SurgeonCode          TEXT COLLATE NOCASE,
    AnesthesiologistCode TEXT COLLATE NOCASE,
    HospNum              TEXT COLLATE NOCASE,
    StationID            TEXT COLLATE NOCASE,
    Remarks              TEXT,
    Status               TEXT NOT NULL DEFAULT 'Pending',
    RequestDate          TEXT,
    RevokedBy            TEXT,
    RevokeDate           TEXT
);
CREATE INDEX ixORScheduleRequestStation ON tbORScheduleRequest (StationID, ScheduleDate);
CREATE INDEX ixORScheduleRequestAdmission ON tbORScheduleRequest (IDNum);
