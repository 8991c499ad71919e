-- What the nurses' results tab lists of a heart-station result: the examination, when it was requested and read,
-- the nurses' form letter (A to M; empty for a package, whose examinations carry the package's request number),
-- and the cardiologist who read it.
ALTER TABLE tbHrtLogBook ADD COLUMN ExamName TEXT;
ALTER TABLE tbHrtLogBook ADD COLUMN TransDate TEXT;
ALTER TABLE tbHrtLogBook ADD COLUMN ResultDate TEXT;
ALTER TABLE tbHrtLogBook ADD COLUMN NurseForm TEXT;
ALTER TABLE tbHrtLogBook ADD COLUMN PackageNum TEXT COLLATE NOCASE;
ALTER TABLE tbHrtLogBook ADD COLUMN Cardiologist TEXT;
CREATE INDEX ixHrtLogBookPackage ON tbHrtLogBook (PackageNum);

-- The ECG machine's reading of a tracing, which the nurse files into the ward's ECG report.
CREATE TABLE tbHrtECGReading (
    RequestNum TEXT PRIMARY KEY COLLATE NOCASE,
    rhythm TEXT, atrial TEXT, ventric TEXT, pwave TEXT, pr_inter TEXT, qrs TEXT, st_seg TEXT, twave TEXT,
    qt_inter TEXT, interpret TEXT, ExamTime TEXT, ResidentID TEXT, bp TEXT, WT TEXT
);

-- The pulmonary technician's reading of a heart-station examination, which the nurse files into the ward's
-- pulmonary report.
CREATE TABLE tbHrtPulmoReading (
    RequestNum TEXT PRIMARY KEY COLLATE NOCASE,
    Transtime TEXT, Height TEXT, Result TEXT
);

-- The pulmonary laboratory's results and, for an arterial blood gas (FormType "A"), its measured values.
CREATE TABLE tbPulmoResult (
    RequestNum     TEXT PRIMARY KEY COLLATE NOCASE,
    IDNum          TEXT COLLATE NOCASE,
    ExamName       TEXT,
    TransDate      TEXT,
    ResultDate     TEXT,
    DoctorID       TEXT,
    Interpretation TEXT,
    FormType       TEXT,
    Transtime      TEXT,
    Height         TEXT,
    Result         TEXT
);
CREATE INDEX ixPulmoResultIDNum ON tbPulmoResult (IDNum);
CREATE TABLE tbPulmoMeasurement (
    RequestNum  TEXT COLLATE NOCASE,
    Seq         INTEGER,
    Measurement TEXT,
    Value       TEXT,
    Unit        TEXT,
    NormalRange TEXT
);
CREATE INDEX ixPulmoMeasurement ON tbPulmoMeasurement (RequestNum, Seq);
