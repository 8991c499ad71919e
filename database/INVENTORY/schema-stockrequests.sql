-- What the pharmacy tags on an item: a high-alert medicine, one kept in the refrigerator, and whether it may be
-- requested for a patient on cash basis (0: restricted).
ALTER TABLE tbInvMaster ADD COLUMN HighAlert INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tbInvMaster ADD COLUMN Refrigerated INTEGER NOT NULL DEFAULT 0;
ALTER TABLE tbInvMaster ADD COLUMN Unrestricted INTEGER;

-- Medicines by generic name: a nurse may request the generic and leave the brand to the pharmacist.
CREATE TABLE tbInvClassification (
    ClassificationID   TEXT PRIMARY KEY COLLATE NOCASE,
    ClassificationName TEXT
);
CREATE TABLE tbInvGeneric (
    GenericID        TEXT PRIMARY KEY COLLATE NOCASE,
    GenericName      TEXT,
    ClassificationID TEXT COLLATE NOCASE
);

-- How a medicine is given (IV, PO, IM, ...), shown with each requested item where the station asks for routes.
ALTER TABLE tbInvMaster ADD COLUMN Route TEXT;

-- The generic a stock item is a brand of.
ALTER TABLE tbInvMaster ADD COLUMN GenericID TEXT;

