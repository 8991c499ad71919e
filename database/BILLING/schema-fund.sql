-- The columns by which billing groups a patient's transactions on the bill: the stock location of a drug or
-- supply, whether it was issued for a hemodialysis request, debit or credit ('P' a professional fee) and the
-- ledger group ('D' a deduction).
ALTER TABLE tbBillDailyBill ADD COLUMN LocationID TEXT;
ALTER TABLE tbBillDailyBill ADD COLUMN HemoRequest INTEGER;
ALTER TABLE tbBillDailyBill ADD COLUMN DrCr TEXT;
ALTER TABLE tbBillDailyBill ADD COLUMN LGRP TEXT;
ALTER TABLE tbBillOPDailyOut ADD COLUMN LocationID TEXT;
ALTER TABLE tbBillOPDailyOut ADD COLUMN HemoRequest INTEGER;
ALTER TABLE tbBillOPDailyOut ADD COLUMN DrCr TEXT;
ALTER TABLE tbBillOPDailyOut ADD COLUMN LGRP TEXT;

-- What is taken off a patient's bill: discounts, the insurers' and sponsors' shares, payments, the fund applied.
CREATE TABLE tbBillCredit (
    IDNum     TEXT COLLATE NOCASE,
    RevenueID TEXT COLLATE NOCASE,
    ItemID    TEXT COLLATE NOCASE,
    Amount    MONEY,
    DrCr      TEXT,
    LGRP      TEXT,
    TransDate TEXT
);
CREATE INDEX ixBillCreditIDNum ON tbBillCredit (IDNum);

-- A patient's fund (CDF), kept under the hospital number: what was put in, and what other bills have used of it.
CREATE TABLE tbParsCDFTransaction (
    HospNum   TEXT COLLATE NOCASE,
    TransDate TEXT,
    Amount    MONEY,
    Remarks   TEXT
);
CREATE INDEX ixParsCDFTransactionHospNum ON tbParsCDFTransaction (HospNum);

CREATE TABLE tbParsCDFUtilized (
    HospNum   TEXT COLLATE NOCASE,
    IDNum     TEXT COLLATE NOCASE,
    TransDate TEXT,
    Amount    MONEY
);
CREATE INDEX ixParsCDFUtilizedHospNum ON tbParsCDFUtilized (HospNum);
