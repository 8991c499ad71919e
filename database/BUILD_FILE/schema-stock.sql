-- What charge posting reads beyond the rate master: the fee's name, a service's fixed-rate flag ("N" lets the
-- nurse change its price) and the dosages a medicine is posted with.
ALTER TABLE tbCoDoctorBill ADD COLUMN Description TEXT;
ALTER TABLE tbCoOtherRevenue ADD COLUMN FixRate TEXT;

CREATE TABLE tbCoDosage (
    DosageID  TEXT PRIMARY KEY COLLATE NOCASE,
    Dosage    TEXT COLLATE NOCASE,
    Frequency TEXT,
    Status    TEXT NOT NULL DEFAULT 'A'
);
