-- Payments and credits on a patient's account, for the ledger.
CREATE TABLE tbBillPayments (
    IDNum       TEXT COLLATE NOCASE,
    ORNumber    TEXT,
    PaymentDate TEXT,
    PaymentType TEXT,
    Amount      MONEY,
    UserID      TEXT
);
CREATE INDEX ixBillPaymentsIDNum ON tbBillPayments (IDNum);
