-- The station reports the chart lists, one row per report. ReportType says which report runs; RecordStatus 1 lists
-- the row, and where the station uses the newer report list, ICUActive 1 lists it there too.
CREATE TABLE tbNurse_ReportList (
    ReportType   INTEGER,
    ReportName   TEXT,
    RecordStatus INTEGER,
    ICUActive    INTEGER
);

-- How much nursing care a patient needs, as the nurse last judged it: 1 minimal, 2 intermediate, 3 intensive,
-- 4 critical (one nurse to one patient). The admission's latest row is in force.
CREATE TABLE tbNursePatientLevelOfCare (
    IDNum        TEXT COLLATE NOCASE,
    CareLevel    INTEGER,
    Remarks      TEXT,
    AssessedDate TEXT,
    AssessedBy   TEXT
);
CREATE INDEX ixNursePatientLevelOfCare ON tbNursePatientLevelOfCare (IDNum, AssessedDate);
