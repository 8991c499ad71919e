-- Requests to return issued medicines and supplies; an empty RecordStatus is a return the pharmacy has not
-- taken back yet.
CREATE TABLE tbPharmaCommunication (
    IDNum        TEXT COLLATE NOCASE,
    ItemID       TEXT COLLATE NOCASE,
    RevenueID    TEXT COLLATE NOCASE,
    Quantity     NUMERIC,
    RecordStatus TEXT,
    RequestDate  TEXT,
    UserID       TEXT
);
CREATE INDEX ixPharmaCommunicationIDNum ON tbPharmaCommunication (IDNum, RecordStatus);
