-- What the doctors wrote for the discharge order: the operations done and the medical fees, one doctor a line.
ALTER TABLE tbPatientHistory ADD COLUMN procedures TEXT;
ALTER TABLE tbPatientHistory ADD COLUMN HBPSMedicalFees TEXT;
ALTER TABLE tbPatient ADD COLUMN AttendingDr16 TEXT COLLATE NOCASE;
ALTER TABLE tbPatient ADD COLUMN AttendingDr17 TEXT COLLATE NOCASE;

-- The admission's final diagnoses (ICD codes) in order; PrimaryDiagnosis 'Y' for the first.
CREATE TABLE tbPatientDiagnosis (
    IDNum            TEXT NOT NULL COLLATE NOCASE,
    DiagnosisID      TEXT COLLATE NOCASE,
    OrderNumber      TEXT,
    PrimaryDiagnosis TEXT
);
CREATE INDEX ixPatientDiagnosisIDNum ON tbPatientDiagnosis (IDNum);

-- The further referring doctors some hospitals record.
ALTER TABLE tbPatient ADD COLUMN ReferringDr2 TEXT COLLATE NOCASE;
ALTER TABLE tbPatient ADD COLUMN ReferringDr3 TEXT COLLATE NOCASE;
ALTER TABLE tbPatient ADD COLUMN ReferringDr4 TEXT COLLATE NOCASE;
ALTER TABLE tbPatient ADD COLUMN ReferringDr5 TEXT COLLATE NOCASE;
