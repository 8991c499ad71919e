-- The lines of the charge slips being printed, each line under its own slip number, so a slip printed at one
-- workstation never shows the lines of another station's save.
CREATE TABLE tbICUChargePrint (
    LineID      INTEGER PRIMARY KEY,
    ChargeSlip  TEXT COLLATE NOCASE,
    ItemID      TEXT COLLATE NOCASE,
    RevenueID   TEXT COLLATE NOCASE,
    Description TEXT,
    Quantity    NUMERIC,
    Amount      MONEY,
    Discount    MONEY NOT NULL DEFAULT 0,
    TransDate   TEXT
);
CREATE INDEX ixICUChargePrintSlip ON tbICUChargePrint (ChargeSlip);
CREATE INDEX ixICUChargePrintDate ON tbICUChargePrint (TransDate);

-- Who took back a posted charge, with whose consent and why.
CREATE TABLE tbNurseChargeRevocation (
    IDNum        TEXT COLLATE NOCASE,
    RefNum       TEXT COLLATE NOCASE,
    RevenueID    TEXT COLLATE NOCASE,
    ItemID       TEXT COLLATE NOCASE,
    Quantity     NUMERIC,
    Amount       MONEY,
    UserID       TEXT,
    SupervisorID TEXT,
    Remarks      TEXT,
    TransDate    TEXT
);
CREATE INDEX ixNurseChargeRevocationRef ON tbNurseChargeRevocation (RefNum);
