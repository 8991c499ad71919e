-- What posting charges writes: the second slip sequence and the assessment sequence on the counter row, the
-- oxygen readings of PSI tanks, the unit prices a supervisor approved and the heart-station procedures announced.
ALTER TABLE tbICUChargeSlip ADD COLUMN IChargeslip INTEGER NOT NULL DEFAULT 1;
ALTER TABLE tbICUChargeSlip ADD COLUMN AssessNum INTEGER NOT NULL DEFAULT 1;
ALTER TABLE tbNurseCharges ADD COLUMN RoomID TEXT;
ALTER TABLE tbNurseCharges ADD COLUMN ARCode TEXT;
ALTER TABLE tbNurseCharges ADD COLUMN DoctorID TEXT;
ALTER TABLE tbNurseCharges ADD COLUMN DoctorName TEXT;
CREATE INDEX ixNurseChargesSlip ON tbNurseCharges (ChargeSlip);

CREATE TABLE tbNurseOxygenMonitoring (
    IDNum          TEXT COLLATE NOCASE,
    RefNum         TEXT COLLATE NOCASE,
    ItemID         TEXT COLLATE NOCASE,
    InitialReading NUMERIC,
    LastReading    NUMERIC,
    Quantity       NUMERIC,
    Amount         MONEY,
    TankNum        INTEGER,
    UserID         TEXT,
    StationID      TEXT,
    TransDate      TEXT
);
CREATE INDEX ixNurseOxygenMonitoringIDNum ON tbNurseOxygenMonitoring (IDNum);

CREATE TABLE tbNurseSupervisorTransaction (
    IDNum        TEXT COLLATE NOCASE,
    RevenueID    TEXT COLLATE NOCASE,
    ItemID       TEXT COLLATE NOCASE,
    SupervisorID TEXT,
    RefNum       TEXT COLLATE NOCASE,
    Remarks      TEXT,
    OldPrice     MONEY,
    NewPrice     MONEY,
    UserID       TEXT,
    TransDate    TEXT
);
CREATE INDEX ixNurseSupervisorTransactionRefNum ON tbNurseSupervisorTransaction (RefNum);

CREATE TABLE tbERCardioMasterfile (
    HospNum     TEXT COLLATE NOCASE,
    IDNum       TEXT COLLATE NOCASE,
    ItemID      TEXT COLLATE NOCASE,
    Amount      MONEY,
    TransDate   TEXT,
    DoctorID    TEXT,
    UserID      TEXT,
    RefNum      TEXT COLLATE NOCASE,
    Quantity    NUMERIC,
    PatientType TEXT
);
CREATE INDEX ixERCardioMasterfileIDNum ON tbERCardioMasterfile (IDNum);
