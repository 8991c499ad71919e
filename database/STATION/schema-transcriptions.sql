-- Pharmacy orders transcribed at the station for the patient to pay as one cash assessment: one row per medicine,
-- all of one save under one assessment number. The cashier writes the official receipt once it is paid.
CREATE TABLE tbNurseTranscriptionNotes (
    TransNum     INTEGER PRIMARY KEY AUTOINCREMENT,
    HospNum      TEXT COLLATE NOCASE,
    IDNum        TEXT NOT NULL COLLATE NOCASE,
    PatientType  TEXT,
    ItemID       TEXT NOT NULL COLLATE NOCASE,
    Amount       MONEY,
    Quantity     NUMERIC,
    DosageID     TEXT,
    RequestDate  TEXT NOT NULL,
    RevenueID    TEXT,
    DoctorID     TEXT,
    UserID       TEXT COLLATE NOCASE,
    Remarks      TEXT,
    Description  TEXT,
    StationID    TEXT COLLATE NOCASE,
    IsGeneric    TEXT,
    AssessNum    TEXT COLLATE NOCASE,
    RoomID       TEXT,
    RecordStatus TEXT NOT NULL DEFAULT '',
    ORNumber     TEXT,
    RevokeDate   TEXT
);
CREATE INDEX ixNurseTranscriptionNotes ON tbNurseTranscriptionNotes (IDNum, AssessNum, ItemID);
