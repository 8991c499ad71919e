-- The admission module's types of admission, as its search procedure lists them.
CREATE TABLE tbCoAdmissionType (
    AdmissionTypeID TEXT PRIMARY KEY COLLATE NOCASE,
    AdmissionType   TEXT COLLATE NOCASE
);
