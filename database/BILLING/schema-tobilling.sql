-- The operations and procedures (RVS codes) posted to an admission; RecordStatus 'R' = revoked.
CREATE TABLE tbBillProcedure (
    IDNum         TEXT NOT NULL COLLATE NOCASE,
    RVSCode       TEXT NOT NULL COLLATE NOCASE,
    OperationDate TEXT,
    RecordStatus  TEXT
);
CREATE INDEX ixBillProcedureIDNum ON tbBillProcedure (IDNum);

-- Discharge orders taken back by the station: who, when, why, and the state the order was in.
CREATE TABLE tbBillRevokedHBPS (
    IDNum        TEXT NOT NULL COLLATE NOCASE,
    RevokeDate   TEXT,
    UserID       TEXT,
    Reason       TEXT,
    RecordStatus TEXT
);
CREATE INDEX ixBillRevokedHBPSIDNum ON tbBillRevokedHBPS (IDNum);
