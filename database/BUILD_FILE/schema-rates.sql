-- Rooms, revenue codes, the exam and service master with its price columns,
-- companies, packages, diagnosis codes and problem codes.

-- A room class is also the rate class: its letter selects the price column RateA..RateH.
CREATE TABLE tbCoRoomClass (
    RoomClassID TEXT PRIMARY KEY COLLATE NOCASE,
    Description TEXT,
    RoomRate    MONEY
);

CREATE TABLE tbCoRoom (
    RoomID      TEXT PRIMARY KEY COLLATE NOCASE,
    StationID   TEXT,
    RoomClassID TEXT COLLATE NOCASE,
    Description TEXT,
    Status      TEXT
);
CREATE INDEX ixCoRoomStation ON tbCoRoom (StationID);

-- Companies and HMOs that guarantee accounts; Class 'P' marks an HMO.
CREATE TABLE tbCoCompany (
    AccountNum TEXT PRIMARY KEY COLLATE NOCASE,
    Company    TEXT,
    Class      TEXT
);

-- Revenue (department) codes: the stock location they issue from and the stock-card kind (PH, CS).
CREATE TABLE tbCoRevenueCode (
    RevenueID          TEXT PRIMARY KEY COLLATE NOCASE,
    Description        TEXT,
    LocationID         TEXT COLLATE NOCASE,
    StockCardRevenueID TEXT
);

-- Exams and services by section, with a price per rate class, the ICU and HMO rates.
CREATE TABLE tbCoOtherRevenue (
    OtherSectionID TEXT NOT NULL COLLATE NOCASE,
    OtherRevenueID TEXT NOT NULL COLLATE NOCASE,
    Description    TEXT,
    RateA MONEY, RateB MONEY, RateC MONEY, RateD MONEY,
    RateE MONEY, RateF MONEY, RateG MONEY, RateH MONEY,
    ICURate    MONEY,
    HMORate    MONEY,
    HMOICURate MONEY,
    PRIMARY KEY (OtherSectionID, OtherRevenueID)
);
CREATE INDEX ixCoOtherRevenueItem ON tbCoOtherRevenue (OtherRevenueID);

CREATE TABLE tbExecPackageCode (
    PackageID   TEXT PRIMARY KEY COLLATE NOCASE,
    Description TEXT
);

CREATE TABLE tbCoAdmPackage (
    PackageID TEXT PRIMARY KEY COLLATE NOCASE,
    Package   TEXT
);

CREATE TABLE tbICDDiagMain (
    Code        TEXT PRIMARY KEY COLLATE NOCASE,
    Description TEXT
);

CREATE TABLE tbPatientProblem (
    PPCode             TEXT PRIMARY KEY COLLATE NOCASE,
    Description        TEXT,
    AllowSeparateClaim TEXT
);

-- Doctors who bill their own fees (Status 1 = active).
CREATE TABLE tbCoDoctorBill (
    DoctorID TEXT NOT NULL COLLATE NOCASE,
    Status   INTEGER,
    Amount   MONEY
);
CREATE INDEX ixCoDoctorBill ON tbCoDoctorBill (DoctorID);

-- The hospital's professional-fee schedule of a doctor per rate class.
CREATE TABLE tbCoDoctorRate (
    DoctorID  TEXT NOT NULL COLLATE NOCASE,
    RateClass TEXT NOT NULL COLLATE NOCASE,
    Amount    MONEY,
    PRIMARY KEY (DoctorID, RateClass)
);
