-- What the main window's watches poll: results verified for the station (to print, or with a panic value),
-- revoked requests awaiting the nurse's acknowledgement, new patients awaiting acknowledgement, and the discharge
-- notices' clearance and deadline.

-- Results the departments verified for the station. DepartmentID 'LB', 'XR', 'CT' or 'UL'; PrintedByStation 'Y'
-- once the station printed it; IsPanic 1 when the value lies in the panic range.
CREATE TABLE tbNurseStationResults (
    ResultID         INTEGER PRIMARY KEY,
    IDNum            TEXT COLLATE NOCASE,
    HospNum          TEXT COLLATE NOCASE,
    StationID        TEXT COLLATE NOCASE,
    DepartmentID     TEXT COLLATE NOCASE,
    RequestNum       TEXT COLLATE NOCASE,
    RefNum           TEXT COLLATE NOCASE,
    ExamID           TEXT COLLATE NOCASE,
    ExamName         TEXT,
    Result           TEXT,
    Unit             TEXT,
    PanicRange       TEXT,
    IsPanic          INTEGER NOT NULL DEFAULT 0,
    ResultDate       TEXT,
    VerifiedDate     TEXT,
    VerifiedBy       TEXT,
    PrintedByStation TEXT,
    PrintedDate      TEXT
);
CREATE INDEX ixNurseStationResultsIDNum ON tbNurseStationResults (IDNum);
-- Only the few results still waiting to be printed, and only the panic values, are indexed for the watches.
CREATE INDEX ixNurseStationResultsToPrint ON tbNurseStationResults (StationID, VerifiedDate)
    WHERE PrintedByStation IS NULL AND VerifiedDate IS NOT NULL;
CREATE INDEX ixNurseStationResultsPanic ON tbNurseStationResults (StationID, ResultDate) WHERE IsPanic = 1;

-- A revoked request stays on the monitor until a nurse of the station acknowledges it.
ALTER TABLE tbNurseCommunicationFile ADD COLUMN RevokeRemarks TEXT;
ALTER TABLE tbNurseCommunicationFile ADD COLUMN RevAcknow_Date TEXT;
ALTER TABLE tbNurseCommunicationFile ADD COLUMN RevAcknow_UserID TEXT;
CREATE INDEX ixNurseCommunicationFileRevoked ON tbNurseCommunicationFile (StationID, RevokeDate)
    WHERE RecordStatus = 'R';

-- A new patient of the unit, acknowledged by a nurse; unacknowledged admissions are the unit's new patients.
CREATE TABLE tbNurseNewPatientAcknowledgement (
    IDNum            TEXT PRIMARY KEY COLLATE NOCASE,
    AcknowledgedBy   TEXT,
    AcknowledgedDate TEXT
);

-- A discharge notice ('P': billing printed the processing sheet) is cleared by a nurse of the unit; the patient is
-- expected out by GoodUpTo.
ALTER TABLE tbNurseDischargeNotice ADD COLUMN ClearDate TEXT;
ALTER TABLE tbNurseDischargeNotice ADD COLUMN ClearRemarks TEXT;
ALTER TABLE tbNurseDischargeNotice ADD COLUMN GoodUpTo TEXT;
CREATE INDEX ixNurseDischargeNoticeOpen ON tbNurseDischargeNotice (StationID, ClearDate) WHERE RecordStatus = 'P';
