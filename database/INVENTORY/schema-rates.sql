-- Medicines and supplies with their prices, packages, stock locations and stock.

CREATE TABLE tbInvMaster (
    ItemID      TEXT PRIMARY KEY COLLATE NOCASE,
    Description TEXT,
    Unit        TEXT,
    RateA MONEY, RateB MONEY, RateC MONEY, RateD MONEY,
    RateE MONEY, RateF MONEY, RateG MONEY, RateH MONEY,
    ICURate    MONEY,
    HMORate    MONEY,
    HMOICURate MONEY,
    IsPNF      INTEGER NOT NULL DEFAULT 0
);

-- Packages priced by class A to E (codes end in "P").
CREATE TABLE tbInvPackage (
    PackageID   TEXT PRIMARY KEY COLLATE NOCASE,
    Description TEXT,
    RateA MONEY, RateB MONEY, RateC MONEY, RateD MONEY, RateE MONEY
);

-- InventoryType 'C' = central supply; anything else a pharmacy.
CREATE TABLE tbInvLocation (
    LocationID    TEXT PRIMARY KEY COLLATE NOCASE,
    Description   TEXT,
    InventoryType TEXT
);

CREATE TABLE tbInvStock (
    LocationID TEXT NOT NULL COLLATE NOCASE,
    ItemID     TEXT NOT NULL COLLATE NOCASE,
    OnHand     NUMERIC NOT NULL DEFAULT 0,
    PRIMARY KEY (LocationID, ItemID)
);
CREATE INDEX ixInvStockItem ON tbInvStock (ItemID);

CREATE TABLE tbInvSwitch (
    IDKey    TEXT PRIMARY KEY COLLATE NOCASE,
    KeyValue NUMERIC,
    Remarks  TEXT
);

-- Every issue and return of stock; CreditMemoNum is set on returns.
CREATE TABLE tbInvStockCard (
    RefNum        TEXT COLLATE NOCASE,
    IdNum         TEXT COLLATE NOCASE,
    ItemID        TEXT COLLATE NOCASE,
    LocationID    TEXT COLLATE NOCASE,
    Quantity      NUMERIC,
    Amount        MONEY,
    CreditMemoNum TEXT COLLATE NOCASE,
    TransDate     TEXT
);
CREATE INDEX ixInvStockCardRef ON tbInvStockCard (RefNum);
CREATE INDEX ixInvStockCardCM ON tbInvStockCard (CreditMemoNum);
CREATE INDEX ixInvStockCardIdNum ON tbInvStockCard (IdNum);

-- The print lines of a credit memo slip, per user, account and memo: written by a return's post and by a reprint,
-- in the order the slip lists them.
CREATE TABLE tbInvCreditMemo (
    LineID      INTEGER PRIMARY KEY,
    UserID      TEXT COLLATE NOCASE,
    RefNum      TEXT COLLATE NOCASE,
    Description TEXT,
    Quantity    NUMERIC,
    Amount      MONEY,
    ChargeSlip  TEXT COLLATE NOCASE,
    QtyIssued   INTEGER,
    IdNum       TEXT COLLATE NOCASE,
    TransDate   TEXT
);
CREATE INDEX ixInvCreditMemo ON tbInvCreditMemo (RefNum, IdNum);
