-- Room-transfer notices between stations, and the lookups the station's watches make on admissions.

-- A notice is addressed by the sending station to the receiving one; ReceivedDate and ReceivedHost record the
-- first workstation of the receiving station that took it in.
ALTER TABLE tbRoom_Transfer_Communication ADD COLUMN OriginalStationID TEXT COLLATE NOCASE;
ALTER TABLE tbRoom_Transfer_Communication ADD COLUMN DestinationStationID TEXT COLLATE NOCASE;
ALTER TABLE tbRoom_Transfer_Communication ADD COLUMN RequestBy TEXT;
ALTER TABLE tbRoom_Transfer_Communication ADD COLUMN WithMR INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tbRoom_Transfer_Communication ADD COLUMN ReceivedDate TEXT;
ALTER TABLE tbRoom_Transfer_Communication ADD COLUMN ReceivedHost TEXT;
CREATE INDEX ixRoomTransferCommunicationPending ON tbRoom_Transfer_Communication (DestinationStationID)
    WHERE RecordStatus IS NULL OR RecordStatus = '';
CREATE INDEX ixRoomTransferCommunicationSent ON tbRoom_Transfer_Communication (OriginalStationID)
    WHERE RecordStatus IS NULL OR RecordStatus = '';

-- The patients still in a room, and the day's discharges.
CREATE INDEX ixPatientOpenRoom ON tbPatient (RoomID) WHERE DcrDate IS NULL;
CREATE INDEX ixPatientDcrDate ON tbPatient (DcrDate);
