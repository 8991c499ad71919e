-- What the chart's command bar reads before it opens the billing windows and the discharge order.

-- The departments the unit charges and assesses, in the order the charge and assessment windows list them.
-- Clinical = 1: offered by the clinical assessment.
CREATE TABLE tbICUChargingCodes (
    RevenueID TEXT PRIMARY KEY COLLATE NOCASE,
    ItemName  TEXT,
    SortOrder INTEGER,
    Clinical  INTEGER NOT NULL DEFAULT 0
);

-- Charges from the bedside remote control (television, air conditioning) still on the patient's account.
CREATE TABLE tbNurseRemoteControlCharges (
    IDNum     TEXT COLLATE NOCASE,
    ItemID    TEXT,
    Amount    MONEY,
    TransDate TEXT
);
CREATE INDEX ixNurseRemoteControlChargesIDNum ON tbNurseRemoteControlCharges (IDNum);

-- Results a department has released for a processed request; a processed request without one is a pending result.
CREATE TABLE tbNurseResultRelease (
    RequestNum  TEXT PRIMARY KEY COLLATE NOCASE,
    ReleaseDate TEXT,
    ReleasedBy  TEXT
);
