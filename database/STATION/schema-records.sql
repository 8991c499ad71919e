-- When each doctor slot of an admission last changed: DR2 to DR15 attending doctors 2 to 15, DR16 the admitting
-- and DR17 the referring doctor. Kept by the doctors' save.
CREATE TABLE TBUPDATEDRLOGS (
    IDNUM TEXT PRIMARY KEY COLLATE NOCASE,
    DR2 TEXT,
    DR3 TEXT,
    DR4 TEXT,
    DR5 TEXT,
    DR6 TEXT,
    DR7 TEXT,
    DR8 TEXT,
    DR9 TEXT,
    DR10 TEXT,
    DR11 TEXT,
    DR12 TEXT,
    DR13 TEXT,
    DR14 TEXT,
    DR15 TEXT,
    DR16 TEXT,
    DR17 TEXT
);

-- Discharge-order notices to doctors, waiting for the hospital's SMS gateway, which sends them and stamps SentDate.
CREATE TABLE tbNurseSMSOutbox (
    SMSID       INTEGER PRIMARY KEY,
    IDNum       TEXT COLLATE NOCASE,
    DoctorName  TEXT,
    PatientName TEXT,
    CellphoneNo TEXT,
    Message     TEXT,
    UserID      TEXT COLLATE NOCASE,
    Hostname    TEXT,
    QueuedDate  TEXT NOT NULL,
    SentDate    TEXT
);
CREATE INDEX ixNurseSMSOutboxWaiting ON tbNurseSMSOutbox (SentDate);

-- Diet orders as the station posts them, for the dietary department.
CREATE TABLE tbNurseDietOrder (
    IDNum          TEXT NOT NULL COLLATE NOCASE,
    HospNum        TEXT COLLATE NOCASE,
    DietID         TEXT COLLATE NOCASE,
    OrderDate      TEXT NOT NULL,
    Remarks        TEXT,
    OrderedBy      TEXT,
    ExtraMeal      TEXT,
    ForCounselling TEXT
);
CREATE INDEX ixNurseDietOrderIdnum ON tbNurseDietOrder (IDNum, OrderDate);

-- Fluid intake and output: one row per patient (by hospital number), date ("yyyy-mm-dd") and shift ("0" to "2"
-- the three shifts, "3" the 24 hours). Values are kept as the nurse typed them.
CREATE TABLE tbNurseFluid (
    IDNum       TEXT NOT NULL COLLATE NOCASE,
    DateEntered TEXT NOT NULL,
    Shift       TEXT NOT NULL,
    Oral        TEXT,
    Parenteral  TEXT,
    InputTotal  TEXT,
    Urine       TEXT,
    Drainage    TEXT,
    Others      TEXT,
    OutputTotal TEXT,
    NurseID     TEXT COLLATE NOCASE,
    Transdate   TEXT,
    Hostname    TEXT
);
CREATE INDEX ixNurseFluid ON tbNurseFluid (IDNum, DateEntered, Shift);
