-- Billing's record of the adjustments the stations make: returns credited on a memo, revoked charges, bypassed
-- conditions. A memo's reason is found here by its reference.
CREATE TABLE tbBillAdjustInfo (
    IDNum        TEXT COLLATE NOCASE,
    RefNum       TEXT COLLATE NOCASE,
    RevenueID    TEXT,
    ItemID       TEXT,
    Amount       MONEY,
    Quantity     NUMERIC,
    SupervisorID TEXT,
    Remarks      TEXT,
    TransDate    TEXT
);
CREATE INDEX ixBillAdjustInfoRefNum ON tbBillAdjustInfo (RefNum);
