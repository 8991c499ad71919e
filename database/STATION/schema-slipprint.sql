-- The lines of the charge slip being printed: one slip at a time for the whole station, emptied by the save that
-- takes the next number and filled with the five values of each line.
CREATE TABLE tbICUChargePrint (
    ItemID      TEXT COLLATE NOCASE,
    Amount      MONEY,
    Quantity    NUMERIC,
    RevenueID   TEXT COLLATE NOCASE,
    Description TEXT
);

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
