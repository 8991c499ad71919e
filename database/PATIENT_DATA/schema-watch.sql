-- Room-transfer notices between stations, and the lookups the station's watches make on admissions.

-- A notice asks the receiving station to take a patient into one of its rooms; pending while RecordStatus is
-- empty. ReceivedDate and ReceivedHost record the first workstation of the receiving station that took it in.
CREATE TABLE tbRoom_Transfer_Communication (
    TransNum             INTEGER PRIMARY KEY,
    HospNum              TEXT COLLATE NOCASE,
    IDNum                TEXT COLLATE NOCASE,
    OriginalRoomID       TEXT COLLATE NOCASE,
    DestinationRoomID    TEXT COLLATE NOCASE,
    OriginalStationID    TEXT COLLATE NOCASE,
    DestinationStationID TEXT COLLATE NOCASE,
    RequestDate          TEXT,
    RequestBy            TEXT,
    WithMR               INTEGER NOT NULL DEFAULT 0,
    RecordStatus         TEXT,
    ReceivedDate         TEXT,
    ReceivedHost         TEXT
);
CREATE INDEX ixRoomTransferCommunicationIDNum ON tbRoom_Transfer_Communication (IDNum);
CREATE INDEX ixRoomTransferCommunicationPending ON tbRoom_Transfer_Communication (DestinationStationID)
    WHERE RecordStatus IS NULL OR RecordStatus = '';
CREATE INDEX ixRoomTransferCommunicationSent ON tbRoom_Transfer_Communication (OriginalStationID)
    WHERE RecordStatus IS NULL OR RecordStatus = '';

-- The patients still in a room, and the day's discharges.
CREATE INDEX ixPatientOpenRoom ON tbPatient (RoomID) WHERE DcrDate IS NULL;
CREATE INDEX ixPatientDcrDate ON tbPatient (DcrDate);
