-- The unit's own records that its reports read.

-- The discharges of a day as prepared for the list, one list per workstation.
CREATE TABLE tbNurseDischargeList (
    Hostname    TEXT COLLATE NOCASE,
    StationID   TEXT COLLATE NOCASE,
    ListDate    TEXT,
    RoomID      TEXT,
    IDNum       TEXT,
    HospNum     TEXT,
    PatientName TEXT,
    AdmDate     TEXT,
    DcrDate     TEXT,
    Doctor      TEXT,
    Diagnosis   TEXT,
    Disposition TEXT
);
CREATE INDEX ixNurseDischargeList ON tbNurseDischargeList (Hostname, StationID);
-- The list reads a workstation's discharges whose time has come, by the server's clock, in time order.
CREATE INDEX ixNurseDischargeListTime ON tbNurseDischargeList (Hostname, DcrDate);

-- The patient-days of each room in a month, as saved for the occupancy report.
CREATE TABLE tbRoomOccupancy (
    OccupancyMonth TEXT,
    StationID      TEXT COLLATE NOCASE,
    RoomID         TEXT,
    RoomClass      TEXT,
    DaysInMonth    INTEGER,
    PatientDays    NUMERIC,
    Admissions     INTEGER,
    TransfersIn    INTEGER
);
CREATE INDEX ixRoomOccupancy ON tbRoomOccupancy (OccupancyMonth, StationID);

-- The stock movement of a location over a period, as prepared for the monitoring report, one per workstation.
CREATE TABLE tbInventoryMonitoring (
    Hostname    TEXT COLLATE NOCASE,
    LocationID  TEXT COLLATE NOCASE,
    ItemID      TEXT,
    Description TEXT,
    Unit        TEXT,
    Beginning   NUMERIC,
    Received    NUMERIC,
    Issued      NUMERIC,
    Returned    NUMERIC,
    Ending      NUMERIC
);
CREATE INDEX ixInventoryMonitoring ON tbInventoryMonitoring (Hostname, LocationID);

-- A period's charges of the station, for the income reports.
CREATE INDEX ixNurseLogBookStationDate ON tbNurseLogBook (StationID, TransDate);
-- The laboratory's early-morning specimen pick-ups by the day they were asked for.
CREATE INDEX ixNurseCommunicationFileStationDate ON tbNurseCommunicationFile (StationID, RequestDate);
