-- An admission package: its gross price and the kind of stay it is sold for (4: intensive care), with its items.
ALTER TABLE tbCoAdmPackage ADD COLUMN Gross MONEY;
ALTER TABLE tbCoAdmPackage ADD COLUMN PackageKind INTEGER;

CREATE TABLE tbCoAdmPackageItem (
    PackageID   TEXT NOT NULL COLLATE NOCASE,
    LineNo      INTEGER NOT NULL,
    ItemID      TEXT NOT NULL COLLATE NOCASE,
    RevenueID   TEXT COLLATE NOCASE,
    Description TEXT,
    Quantity    NUMERIC,
    Amount      MONEY,       -- for the whole quantity
    LocationID  TEXT COLLATE NOCASE,
    DosageID    TEXT COLLATE NOCASE, -- how a medicine of the package is given
    PRIMARY KEY (PackageID, LineNo)
);
