-- How an admission ended: result and disposition codes, and the reason of a transfer (with the hospital as the
-- nurse entered it and its master-file code) or of a discharge against advice.
ALTER TABLE tbPatient ADD COLUMN ResultID TEXT;
ALTER TABLE tbPatient ADD COLUMN DispositionID TEXT;
ALTER TABLE tbPatient ADD COLUMN ReasonReferredTo TEXT;
ALTER TABLE tbPatient ADD COLUMN ReferredTo TEXT;
ALTER TABLE tbPatient ADD COLUMN HospID TEXT;
ALTER TABLE tbPatientHistory ADD COLUMN HAMAReason TEXT;

CREATE TABLE tbAdmDisposition (
    DispositionID TEXT PRIMARY KEY,
    Disposition   TEXT,
    Status        INTEGER
);
CREATE TABLE tbAdmResult (
    ResultID TEXT PRIMARY KEY,
    Result   TEXT,
    Status   INTEGER
);
