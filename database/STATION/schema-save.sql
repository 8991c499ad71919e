-- What a request save writes besides the communication file: the log book's request details, the STAT
-- requests, the department charges and the bill-adjustment notes of a supervisor's approval.
ALTER TABLE tbNurseLogBook ADD COLUMN HospNum TEXT;
ALTER TABLE tbNurseLogBook ADD COLUMN PatientType TEXT;
ALTER TABLE tbNurseLogBook ADD COLUMN SectionID TEXT;
ALTER TABLE tbNurseLogBook ADD COLUMN DoctorID TEXT;
ALTER TABLE tbNurseLogBook ADD COLUMN DoctorName TEXT;
ALTER TABLE tbNurseLogBook ADD COLUMN Remarks TEXT;
ALTER TABLE tbNurseLogBook ADD COLUMN Description TEXT;
ALTER TABLE tbNurseLogBook ADD COLUMN Stat TEXT;
ALTER TABLE tbNurseLogBook ADD COLUMN Specimen TEXT;
ALTER TABLE tbNurseLogBook ADD COLUMN TransplantCode TEXT;
ALTER TABLE tbNurseLogBook ADD COLUMN DialysisCode TEXT;
ALTER TABLE tbNurseLogBook ADD COLUMN AMPickUp INTEGER;
ALTER TABLE tbNurseLogBook ADD COLUMN Portable INTEGER;
ALTER TABLE tbNurseLogBook ADD COLUMN Reason TEXT;
ALTER TABLE tbNurseLogBook ADD COLUMN IncludePrevious TEXT;
ALTER TABLE tbNurseLogBook ADD COLUMN ScheduleDate TEXT;
ALTER TABLE tbNurseLogBook ADD COLUMN ReferenceNum TEXT;

CREATE TABLE tbNurse_StatRequest (
    ItemID      TEXT COLLATE NOCASE,
    SpecimenID  TEXT,
    SectionID   TEXT,
    UserID      TEXT COLLATE NOCASE,
    Stat        TEXT,
    StationID   TEXT,
    RequestDate TEXT
);
CREATE INDEX ixNurseStatRequestUserID ON tbNurse_StatRequest (UserID);

CREATE TABLE tbNurse_DepartmentCharging (
    IDNum        TEXT COLLATE NOCASE,
    RevenueID    TEXT COLLATE NOCASE,
    RequestNum   TEXT,
    ReferenceNum TEXT,
    Amount       MONEY,
    UserID       TEXT COLLATE NOCASE,
    ChargeDate   TEXT
);
CREATE INDEX ixNurseDepartmentChargingUserID ON tbNurse_DepartmentCharging (UserID);

CREATE TABLE tbBillAdjustInfo (
    IDNum        TEXT COLLATE NOCASE,
    RevenueID    TEXT,
    ItemID       TEXT,
    Amount       MONEY,
    SupervisorID TEXT,
    Quantity     NUMERIC,
    RequestNum   TEXT,
    Remarks      TEXT,
    TransDate    TEXT
);
CREATE INDEX ixBillAdjustInfoIDNum ON tbBillAdjustInfo (IDNum);
