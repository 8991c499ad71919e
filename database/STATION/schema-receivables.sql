-- The lines of a charge slip as the slip prints them: the medicines and supplies of a save, and every line of a
-- slip printed again. Each line carries its slip, so two saves' lines never mix.
CREATE TABLE tbICUChargePrint (
    ChargeSlip  TEXT COLLATE NOCASE,
    ItemID      TEXT COLLATE NOCASE,
    Amount      NUMERIC,
    Quantity    NUMERIC,
    RevenueID   TEXT COLLATE NOCASE,
    Description TEXT
);
CREATE INDEX ixICUChargePrintSlip ON tbICUChargePrint (ChargeSlip);

-- A revoked service line keeps who allowed it and why.
ALTER TABLE tbNurseCharges ADD COLUMN SupervisorID TEXT;
ALTER TABLE tbNurseCharges ADD COLUMN Remarks TEXT;
