-- The shipping lines' vessels whose seafarers the hospital admits.
CREATE TABLE tbCoVessel (
    VesselCode TEXT PRIMARY KEY COLLATE NOCASE,
    VesselName TEXT COLLATE NOCASE
);
