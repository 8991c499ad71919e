-- The patient's posted charges: in-patient daily bill and out-patient charges.
CREATE TABLE tbBillDailyBill (
    IDNum     TEXT COLLATE NOCASE,
    RefNum    TEXT COLLATE NOCASE,
    RevenueID TEXT COLLATE NOCASE,
    ItemID    TEXT COLLATE NOCASE,
    Quantity  NUMERIC,
    Amount    MONEY,
    TransDate TEXT,
    UserID    TEXT
);
CREATE INDEX ixBillDailyBillIDNum ON tbBillDailyBill (IDNum);
CREATE INDEX ixBillDailyBillRefNum ON tbBillDailyBill (RefNum);

CREATE TABLE tbBillOPDailyOut (
    IDNum      TEXT COLLATE NOCASE,
    RefNum     TEXT COLLATE NOCASE,
    ChargeSlip TEXT COLLATE NOCASE,
    RevenueID  TEXT COLLATE NOCASE,
    ItemID     TEXT COLLATE NOCASE,
    Amount     MONEY,
    TransDate  TEXT
);
CREATE INDEX ixBillOPDailyOutIDNum ON tbBillOPDailyOut (IDNum);
CREATE INDEX ixBillOPDailyOutRefNum ON tbBillOPDailyOut (RefNum);
CREATE INDEX ixBillOPDailyOutChargeSlip ON tbBillOPDailyOut (ChargeSlip);
