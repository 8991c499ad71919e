-- The clinical entries of the national insurer's claim form 4 (CF4), one row per admission, kept by the station's
-- claim-form window and checked before a discharge order goes to billing.
CREATE TABLE tbNurseCF4 (
    IDNum              TEXT PRIMARY KEY COLLATE NOCASE,
    ChiefComplaint     TEXT,
    AdmittingDiagnosis TEXT,
    DischargeDiagnosis TEXT,
    PresentIllness     TEXT,
    PertinentFindings  TEXT,
    CourseInTheWard    TEXT,
    MedicinesGiven     TEXT,
    Outcome            TEXT,
    StationID          TEXT,
    UserID             TEXT,
    LastUpdate         TEXT
);
