-- The markup on stock charged to patients of an admission type.
CREATE TABLE tbCoMarkUp (
    AdmissionTypeID TEXT PRIMARY KEY COLLATE NOCASE,
    Markup          NUMERIC
);

-- The oxygen tanks given to an admission: Status 1 while the tank is open at the bedside.
CREATE TABLE tbOpenClosetank (
    IDNum      TEXT COLLATE NOCASE,
    ItemID     TEXT COLLATE NOCASE,
    TankNum    TEXT COLLATE NOCASE,
    ChargeSlip TEXT COLLATE NOCASE,
    Status     INTEGER,
    OpenDate   TEXT
);
CREATE INDEX ixOpenClosetankIDNum ON tbOpenClosetank (IDNum, Status);

-- The charges posted at the station, revoked ones included (a revoked line carries its quantity negated).
CREATE TABLE tbNurseCharges (
    HospNum     TEXT COLLATE NOCASE,
    IDNum       TEXT COLLATE NOCASE,
    StationCode TEXT COLLATE NOCASE,
    RevenueID   TEXT COLLATE NOCASE,
    ItemID      TEXT COLLATE NOCASE,
    Description TEXT,
    Quantity    NUMERIC,
    Amount      MONEY,
    ChargeSlip  TEXT COLLATE NOCASE,
    TransDate   TEXT,
    UserID      TEXT,
    LocationID  TEXT,
    PackageID   TEXT
);
CREATE INDEX ixNurseChargesPatient ON tbNurseCharges (HospNum, IDNum, StationCode);
