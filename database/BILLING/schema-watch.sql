-- Bill claim slips that billing prepares for the station to print; Status 'P' once printed (NurseID printed it).
CREATE TABLE tbBillClaimSlip (
    ClaimSlipNum INTEGER PRIMARY KEY,
    IDNum        TEXT COLLATE NOCASE,
    HospNum      TEXT COLLATE NOCASE,
    BillDate     TEXT,
    Amount       MONEY,
    PreparedBy   TEXT,
    NurseID      TEXT,
    Status       TEXT
);
CREATE INDEX ixBillClaimSlipIDNum ON tbBillClaimSlip (IDNum);
CREATE INDEX ixBillClaimSlipPending ON tbBillClaimSlip (IDNum) WHERE Status IS NULL;
