-- The national insurer's (PhilHealth) case-rate packages and codes.
CREATE TABLE tbMedPackage (
    PackageID          TEXT PRIMARY KEY COLLATE NOCASE,
    Package            TEXT,
    Amount             MONEY,
    PF                 MONEY,
    HCIPercentage      NUMERIC,
    PFPercentage       NUMERIC,
    CaseRatePercentage NUMERIC,
    isAllowSecondCR    INTEGER
);

-- Procedure (RVS) case rates.
CREATE TABLE tbMed_Procedures (
    RVSCode     TEXT PRIMARY KEY COLLATE NOCASE,
    PackageID   TEXT COLLATE NOCASE,
    Description TEXT
);

-- Medical (ICD) case rates; Status '1' = active.
CREATE TABLE tbMed_MedicalCaseRates (
    ICDCode     TEXT PRIMARY KEY COLLATE NOCASE,
    PackageID   TEXT COLLATE NOCASE,
    Description TEXT,
    Status      TEXT
);

-- Admissions whose claim has actual charges filed.
CREATE TABLE tbMedActual (
    IDNum     TEXT COLLATE NOCASE,
    Amount    MONEY
);
CREATE INDEX ixMedActualIDNum ON tbMedActual (IDNum);

-- The relative value scale.
CREATE TABLE tbMedRVS (
    Node_Key    TEXT PRIMARY KEY COLLATE NOCASE,
    Description TEXT,
    Unit        NUMERIC
);
