-- The catalogue's selling price and average cost of an item, and whether it is inactive.
ALTER TABLE tbInvMaster ADD COLUMN SellingPrice MONEY;
ALTER TABLE tbInvMaster ADD COLUMN AverageCost MONEY;
ALTER TABLE tbInvMaster ADD COLUMN Inactive INTEGER NOT NULL DEFAULT 0;

-- The price a company account pays for an item at a location.
CREATE TABLE tbInvCompanyPrice (
    ItemID       TEXT NOT NULL COLLATE NOCASE,
    LocationID   TEXT NOT NULL COLLATE NOCASE,
    CompanyPrice MONEY,
    PRIMARY KEY (ItemID, LocationID)
);

-- One row per recorded use of an oxygen tank, with its readings in PSI.
CREATE TABLE tbCSROxygen (
    ItemID   TEXT COLLATE NOCASE,
    TankNum  TEXT COLLATE NOCASE,
    TransDate TEXT,
    InitialR NUMERIC,
    LastR    NUMERIC
);
CREATE INDEX ixCSROxygenTank ON tbCSROxygen (TankNum, ItemID, TransDate);
ALTER TABLE tbInvStockCard ADD COLUMN PackageID TEXT;
ALTER TABLE tbInvMaster ADD COLUMN SellingPriceOut MONEY;
