-- Referrals of service patients to the Medical Social Service. STATUS is empty while the referral waits for the
-- social service; it answers 'B' (include to bill), 'C' (cash basis) or 'D' (disapproved); the ward's revocation
-- writes 'R'.
CREATE TABLE tbNurseMSSReferral (
    ReferralNo   TEXT PRIMARY KEY,
    Idnum        TEXT NOT NULL COLLATE NOCASE,
    HospNum      TEXT COLLATE NOCASE,
    Diagnosis    TEXT,
    Tick1        TEXT,
    Tick2        TEXT,
    Tick3        TEXT,
    Tick4        TEXT,
    Tick5        TEXT,
    Others       TEXT,
    UserID       TEXT COLLATE NOCASE,
    StationID    TEXT COLLATE NOCASE,
    ReferralDate TEXT NOT NULL,
    STATUS       TEXT,
    DateApproved TEXT,
    Re           TEXT,
    Category     TEXT,
    ScheduleDate TEXT,
    ApprovedBy   TEXT COLLATE NOCASE,
    MSSRemarks   TEXT
);
CREATE INDEX ixNurseMSSReferralStation ON tbNurseMSSReferral (StationID, ReferralDate);
CREATE INDEX ixNurseMSSReferralIdnum ON tbNurseMSSReferral (Idnum);
