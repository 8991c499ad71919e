-- The heart station's log book: one row per request, with the result form it was read on (FormType) and, for a
-- treadmill test, its protocol (TreadmillType 1 Bruce, 2 modified Bruce, 3 low performance, 4 elderly).
CREATE TABLE tbHrtLogBook (
    RequestNum    TEXT PRIMARY KEY COLLATE NOCASE,
    IDNum         TEXT COLLATE NOCASE,
    FormType      TEXT,
    TreadmillType INTEGER,
    ExamDate      TEXT,
    ReaderCode    TEXT,
    Sonographer   TEXT,
    Indication    TEXT,
    Findings      TEXT,
    Impression    TEXT
);
CREATE INDEX ixHrtLogBookIDNum ON tbHrtLogBook (IDNum);

-- The measurements and stages of a result, in their order on the form.
CREATE TABLE tbHrtMeasurement (
    RequestNum  TEXT COLLATE NOCASE,
    Seq         INTEGER,
    Heading     TEXT,
    Measurement TEXT,
    Value       TEXT,
    Unit        TEXT,
    NormalRange TEXT
);
CREATE INDEX ixHrtMeasurement ON tbHrtMeasurement (RequestNum, Seq);
