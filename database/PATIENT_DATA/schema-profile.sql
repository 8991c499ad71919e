-- The patient's allergies, one row per patient: up to five allergy codes and the other allergies as typed.
CREATE TABLE tbMasterAllergies (
    Hospnum    TEXT PRIMARY KEY COLLATE NOCASE,
    AllergyID1 TEXT,
    AllergyID2 TEXT,
    AllergyID3 TEXT,
    AllergyID4 TEXT,
    AllergyID5 TEXT,
    Others     TEXT
);

-- The admission's brief history and physical examination, kept with its diagnoses.
ALTER TABLE tbPatientHistory ADD COLUMN BriefHistory TEXT;
ALTER TABLE tbPatientHistory ADD COLUMN PhysicalExamination TEXT;

-- The patient's personal data that the clinical summary shows.
ALTER TABLE tbMaster ADD COLUMN BirthPlace TEXT;
ALTER TABLE tbMaster ADD COLUMN Nationality TEXT;
ALTER TABLE tbMaster ADD COLUMN Religion TEXT;
ALTER TABLE tbMaster ADD COLUMN SpouseName TEXT;
ALTER TABLE tbMaster ADD COLUMN FatherName TEXT;
ALTER TABLE tbMaster ADD COLUMN MotherName TEXT;

-- An out-patient visit's chief complaint and diagnosis.
ALTER TABLE tbOutPatientHistory ADD COLUMN ChiefComplaint TEXT;
ALTER TABLE tbOutPatientHistory ADD COLUMN Diagnosis TEXT;
