-- The exam masters of the departments ordered through the checklists: whether a cash-basis patient may have the
-- exam ('0' or no mark: restricted), the price of special patients (rate class F) and, for the CT scan, of a
-- patient lying in the ICU.

CREATE TABLE tbCoCTExam (
    CTExamID     TEXT PRIMARY KEY COLLATE NOCASE,
    CTExamName   TEXT,
    Unrestricted TEXT,
    RateF        MONEY,
    RateG        MONEY
);

CREATE TABLE tbCoHSExam (
    HSExamID     TEXT PRIMARY KEY COLLATE NOCASE,
    HSExamName   TEXT,
    Unrestricted TEXT,
    RateF        MONEY
);

CREATE TABLE tbCoNucExam (
    NucExamID    TEXT PRIMARY KEY COLLATE NOCASE,
    NucExamName  TEXT,
    Unrestricted TEXT,
    RateF        MONEY
);

CREATE TABLE tbCoPTExam (
    PTExamID     TEXT PRIMARY KEY COLLATE NOCASE,
    PTExamName   TEXT,
    Unrestricted TEXT,
    RateF        MONEY
);

CREATE TABLE tbCoRTSExam (
    RTSExamID    TEXT PRIMARY KEY COLLATE NOCASE,
    RTSExamName  TEXT,
    Unrestricted TEXT,
    RateF        MONEY
);
