-- Radiology's released results, one table per section, one row per request: the reading radiologist (RadCode) and
-- up to three co-readers, the film and control numbers, who encoded the reading, and the interpretation as the
-- radiologist's editor saved it (rich text or plain text).

-- The radiology department's readers.
CREATE TABLE tbRadiologist (
    RadCode    TEXT PRIMARY KEY COLLATE NOCASE,
    Lastname   TEXT,
    Firstname  TEXT,
    Middlename TEXT,
    Title      TEXT
);

-- Results of the x-ray section.
CREATE TABLE tbXRResult (
    RequestNum     TEXT PRIMARY KEY COLLATE NOCASE,
    IDNum          TEXT COLLATE NOCASE,
    ExamName       TEXT,
    TransDate      TEXT,
    ResultDate     TEXT,
    RadCode        TEXT COLLATE NOCASE,
    RadCode2       TEXT COLLATE NOCASE,
    RadCode3       TEXT COLLATE NOCASE,
    RadCode4       TEXT COLLATE NOCASE,
    XrayNum        TEXT,
    ControlNum     TEXT,
    TelNum         TEXT,
    Remarks        TEXT,
    Interpretation TEXT
);
CREATE INDEX ixXRResultIDNum ON tbXRResult (IDNum, TransDate);

-- Results of the ultrasound section.
CREATE TABLE tbUlResult (
    RequestNum     TEXT PRIMARY KEY COLLATE NOCASE,
    IDNum          TEXT COLLATE NOCASE,
    ExamName       TEXT,
    TransDate      TEXT,
    ResultDate     TEXT,
    RadCode        TEXT COLLATE NOCASE,
    RadCode2       TEXT COLLATE NOCASE,
    RadCode3       TEXT COLLATE NOCASE,
    RadCode4       TEXT COLLATE NOCASE,
    XrayNum        TEXT,
    ControlNum     TEXT,
    TelNum         TEXT,
    Remarks        TEXT,
    Interpretation TEXT
);
CREATE INDEX ixUlResultIDNum ON tbUlResult (IDNum, TransDate);

-- Results of the CT-scan section.
CREATE TABLE tbCTResult (
    RequestNum     TEXT PRIMARY KEY COLLATE NOCASE,
    IDNum          TEXT COLLATE NOCASE,
    ExamName       TEXT,
    TransDate      TEXT,
    ResultDate     TEXT,
    RadCode        TEXT COLLATE NOCASE,
    RadCode2       TEXT COLLATE NOCASE,
    RadCode3       TEXT COLLATE NOCASE,
    RadCode4       TEXT COLLATE NOCASE,
    XrayNum        TEXT,
    ControlNum     TEXT,
    TelNum         TEXT,
    Remarks        TEXT,
    Interpretation TEXT
);
CREATE INDEX ixCTResultIDNum ON tbCTResult (IDNum, TransDate);

-- Results of the magnetic resonance imaging section.
CREATE TABLE tbMRIResult (
    RequestNum     TEXT PRIMARY KEY COLLATE NOCASE,
    IDNum          TEXT COLLATE NOCASE,
    HospNum        TEXT COLLATE NOCASE,
    ExamID         TEXT COLLATE NOCASE,
    ExamName       TEXT,
    TransDate      TEXT,
    ResultDate     TEXT,
    RadCode        TEXT COLLATE NOCASE,
    RadCode2       TEXT COLLATE NOCASE,
    RadCode3       TEXT COLLATE NOCASE,
    RadCode4       TEXT COLLATE NOCASE,
    XrayNum        TEXT,
    ControlNum     TEXT,
    TelNum         TEXT,
    Remarks        TEXT,
    Encoder        TEXT,
    Interpretation TEXT
);
CREATE INDEX ixMRIResultIDNum ON tbMRIResult (IDNum, TransDate);

-- Results of the centre for women (obstetric, pelvic and breast imaging) section.
CREATE TABLE tbOBULResult (
    RequestNum     TEXT PRIMARY KEY COLLATE NOCASE,
    IDNum          TEXT COLLATE NOCASE,
    HospNum        TEXT COLLATE NOCASE,
    ExamID         TEXT COLLATE NOCASE,
    ExamName       TEXT,
    TransDate      TEXT,
    ResultDate     TEXT,
    RadCode        TEXT COLLATE NOCASE,
    RadCode2       TEXT COLLATE NOCASE,
    RadCode3       TEXT COLLATE NOCASE,
    RadCode4       TEXT COLLATE NOCASE,
    XrayNum        TEXT,
    ControlNum     TEXT,
    TelNum         TEXT,
    Remarks        TEXT,
    Encoder        TEXT,
    Interpretation TEXT
);
CREATE INDEX ixOBULResultIDNum ON tbOBULResult (IDNum, TransDate);

-- The rows a printed radiology result form reads: the print procedures write one row per print under the
-- printing user and the admission; the next print by the same user for the same admission replaces them.
CREATE TABLE tbRadioResult (
    PatientName    TEXT,
    HospNum        TEXT,
    AttendingDr    TEXT,
    ExamName       TEXT,
    CivilStatus    TEXT,
    Age            TEXT,
    Sex            TEXT,
    AdmNum         TEXT COLLATE NOCASE,
    FilmNum        TEXT,
    RoomID         TEXT,
    ExamDate       TEXT,
    Interpretation TEXT,
    Radiologist    TEXT,
    Address        TEXT,
    TelNum         TEXT,
    XrayNum        TEXT,
    ControlNum     TEXT,
    UserID         TEXT COLLATE NOCASE,
    Radiologist2   TEXT,
    Remarks        TEXT,
    Extra          TEXT,
    RadCode        TEXT,
    Radiologist3   TEXT,
    Radiologist4   TEXT,
    PrintedAt      TEXT
);
CREATE INDEX ixRadioResultUser ON tbRadioResult (UserID, AdmNum);
