-- What a patient (or a walk-in customer) must pay at the cashier before a department acts: one row per item
-- assessed, under the assessment number. AssessmentType is the kind of assessment ("IC" the unit's cash and
-- clinical assessments, "CASH" a walk-in); RevenueID the department of the item.
ALTER TABLE tbCashAssessment ADD COLUMN AssessID INTEGER;
ALTER TABLE tbCashAssessment ADD COLUMN HospNum TEXT;
ALTER TABLE tbCashAssessment ADD COLUMN PatientName TEXT;
ALTER TABLE tbCashAssessment ADD COLUMN RevenueID TEXT COLLATE NOCASE;
ALTER TABLE tbCashAssessment ADD COLUMN ItemID TEXT COLLATE NOCASE;
ALTER TABLE tbCashAssessment ADD COLUMN Description TEXT;
ALTER TABLE tbCashAssessment ADD COLUMN Quantity TEXT;
ALTER TABLE tbCashAssessment ADD COLUMN UserID TEXT;
ALTER TABLE tbCashAssessment ADD COLUMN RequestDocCode TEXT;
ALTER TABLE tbCashAssessment ADD COLUMN RequestDocName TEXT;
ALTER TABLE tbCashAssessment ADD COLUMN Remarks TEXT;
ALTER TABLE tbCashAssessment ADD COLUMN SpecimenID TEXT;
ALTER TABLE tbCashAssessment ADD COLUMN RevokedBy TEXT;
ALTER TABLE tbCashAssessment ADD COLUMN RevokeDate TEXT;
ALTER TABLE tbCashAssessment ADD COLUMN RevokeRemarks TEXT;
CREATE UNIQUE INDEX ixCashAssessmentKey ON tbCashAssessment (AssessID);
CREATE INDEX ixCashAssessmentRefNum ON tbCashAssessment (RefNum);

-- The rows the assessment slip prints, by assessment number: each print fills its own number's rows, so two
-- workstations printing at once never empty each other's slip.
CREATE TABLE tbICUAssessPrint (
    RefNum      TEXT COLLATE NOCASE,
    LineNo      INTEGER,
    RevenueID   TEXT,
    Department  TEXT,
    ItemID      TEXT,
    Description TEXT,
    Quantity    NUMERIC,
    UnitPrice   MONEY,
    Amount      MONEY
);
CREATE INDEX ixICUAssessPrintRefNum ON tbICUAssessPrint (RefNum);
