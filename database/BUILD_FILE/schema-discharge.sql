-- Hospitals a patient may be transferred to.
CREATE TABLE tbCoHospital (
    HospitalID   TEXT PRIMARY KEY COLLATE NOCASE,
    HospitalName TEXT
);
CREATE INDEX ixCoHospitalName ON tbCoHospital (HospitalName);
