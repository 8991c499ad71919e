-- Peritoneal-dialysis (CAPD) items and the patients' transactions under their packages.
CREATE TABLE tbCAPDWare_Invent (
    ItemID    TEXT NOT NULL COLLATE NOCASE,
    TransType TEXT NOT NULL COLLATE NOCASE,
    PRIMARY KEY (ItemID, TransType)
);

CREATE TABLE tbCAPDTransactions (
    HospNum     TEXT NOT NULL COLLATE NOCASE,
    TransDate   TEXT NOT NULL,
    PackageType TEXT,
    Description TEXT
);
CREATE INDEX ixCAPDTransactionsHospNum ON tbCAPDTransactions (HospNum, TransDate);
