-- The station's records that the guards and lookups read: discharge notices,
-- room-transfer requests, clearances, maintained rooms, cash assessments, the
-- nurses' log book of pending charges, requests, the charge-slip counter and the
-- patient's insurer codes and problems.

-- RecordStatus: 'P' pending notice, 'F' final discharge order sent, 'C' cancelled.
CREATE TABLE tbNurseDischargeNotice (
    IDNum        TEXT COLLATE NOCASE,
    RecordStatus TEXT,
    NoticeDate   TEXT,
    StationID    TEXT,
    UserID       TEXT
);
CREATE INDEX ixNurseDischargeNoticeIDNum ON tbNurseDischargeNotice (IDNum);

-- RecordStatus 'P' = pending.
CREATE TABLE tbRoomTransferRequest (
    IDNum        TEXT COLLATE NOCASE,
    RoomFrom     TEXT,
    RoomTo       TEXT,
    StationFrom  TEXT,
    StationTo    TEXT,
    RequestDate  TEXT,
    RecordStatus TEXT
);
CREATE INDEX ixRoomTransferRequestIDNum ON tbRoomTransferRequest (IDNum);

-- A department's clearance of a patient for discharge.
CREATE TABLE tbNurseDischargeClearance (
    IDNum          TEXT COLLATE NOCASE,
    DepartmentCode TEXT COLLATE NOCASE,
    ClearDate      TEXT,
    ClearedBy      TEXT
);
CREATE INDEX ixNurseDischargeClearance ON tbNurseDischargeClearance (IDNum, DepartmentCode);

-- A room the patient keeps while staying elsewhere; RecordStatus 'A' = active.
CREATE TABLE tbNurseMaintainedRoom (
    IDNum        TEXT COLLATE NOCASE,
    RoomID       TEXT,
    RecordStatus TEXT
);
CREATE INDEX ixNurseMaintainedRoomIDNum ON tbNurseMaintainedRoom (IDNum);

-- Cash assessments the patient pays at the cashier; unpaid while ORNumber is empty.
CREATE TABLE tbCashAssessment (
    IDNum          TEXT COLLATE NOCASE,
    RefNum         TEXT,
    AssessmentType TEXT COLLATE NOCASE,
    Amount         MONEY,
    ORNumber       TEXT,
    RecordStatus   TEXT,
    AssessDate     TEXT
);
CREATE INDEX ixCashAssessmentIDNum ON tbCashAssessment (IDNum, AssessmentType);

-- Charges and requests entered by the station; RecordStatus '' = not yet posted.
CREATE TABLE tbNurseLogBook (
    IDNum        TEXT COLLATE NOCASE,
    RequestNum   TEXT COLLATE NOCASE,
    RevenueID    TEXT COLLATE NOCASE,
    ItemID       TEXT COLLATE NOCASE,
    Quantity     NUMERIC,
    Amount       MONEY,
    RecordStatus TEXT NOT NULL DEFAULT '',
    StationID    TEXT,
    UserID       TEXT,
    TransDate    TEXT
);
CREATE INDEX ixNurseLogBookIDNum ON tbNurseLogBook (IDNum, RecordStatus);
CREATE INDEX ixNurseLogBookRequestNum ON tbNurseLogBook (RequestNum);

-- Requests sent to the departments. RecordStatus 'R' revoked, 'X' processed, else pending.
CREATE TABLE tbNurseCommunicationFile (
    RequestNum      TEXT PRIMARY KEY COLLATE NOCASE,
    IDNum           TEXT COLLATE NOCASE,
    RevenueID       TEXT COLLATE NOCASE,
    ItemID          TEXT COLLATE NOCASE,
    StationID       TEXT,
    RecordStatus    TEXT,
    RequestDate     TEXT,
    RequestBy       TEXT,
    RevokeBy        TEXT,
    RevokeDate      TEXT,
    ProcessBy       TEXT,
    ProcessDate     TEXT
);
CREATE INDEX ixNurseCommunicationFileIDNum ON tbNurseCommunicationFile (IDNum);

-- The next charge-slip number of the unit.
CREATE TABLE tbICUChargeSlip (
    ChargeSlip INTEGER NOT NULL
);

-- Accounts-receivable codes by department, station and kind (1 charge, 2 revocation).
CREATE TABLE tbNurseARCodes (
    RevenueID TEXT NOT NULL COLLATE NOCASE,
    StationID TEXT NOT NULL COLLATE NOCASE,
    Kind      TEXT NOT NULL,
    ARCode    TEXT,
    PRIMARY KEY (RevenueID, StationID, Kind)
);

-- The patient's diagnosis (ICD) and procedure (RVS) codes with the descriptions saved with them.
CREATE TABLE tbPxICDRVS (
    IDNum          TEXT COLLATE NOCASE,
    ICD            TEXT COLLATE NOCASE,
    RVS            TEXT COLLATE NOCASE,
    ICDDescription TEXT,
    RVSDescription TEXT
);
CREATE INDEX ixPxICDRVSIDNum ON tbPxICDRVS (IDNum);

-- The insurer's sub-descriptions of a code, in their order.
CREATE TABLE tbPHICSubDesc (
    Code    TEXT NOT NULL COLLATE NOCASE,
    SubDesc TEXT,
    [Order] INTEGER
);
CREATE INDEX ixPHICSubDescCode ON tbPHICSubDesc (Code, [Order]);

CREATE TABLE tbPatientProblem (
    IDNum  TEXT COLLATE NOCASE,
    PPCode TEXT COLLATE NOCASE
);
CREATE INDEX ixPatientProblemIDNum ON tbPatientProblem (IDNum);
