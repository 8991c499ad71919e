-- Emergency-room visits whose bill was carried into the admission they led to.
CREATE TABLE tbBillConsolidation (
    IDNum            TEXT COLLATE NOCASE,
    OPDIDNum         TEXT COLLATE NOCASE,
    HospNum          TEXT COLLATE NOCASE,
    Balance          MONEY,
    UserID           TEXT,
    ConsolidatedDate TEXT
);
CREATE INDEX ixBillConsolidationIDNum ON tbBillConsolidation (IDNum);
