-- The STAT rows keep the request they stand for, which the laboratory request form prints.
ALTER TABLE tbNurse_StatRequest ADD COLUMN RequestNum TEXT;
ALTER TABLE tbNurse_StatRequest ADD COLUMN IDNum TEXT;

-- The label shared by the laboratory exams printed together on one request form; the reprint reads it.
ALTER TABLE tbNurseCommunicationFile ADD COLUMN PrintGroup TEXT;
CREATE INDEX ixNurseCommunicationFilePrintGroup ON tbNurseCommunicationFile (IDNum, PrintGroup);

-- The department charging calls look a request's charge up by its number.
CREATE INDEX ixNurseDepartmentChargingRequestNum ON tbNurse_DepartmentCharging (RequestNum);

-- The last request number given, taken and advanced inside the save's transaction (seeded from the requests
-- already there when the first request after an upgrade is written).
CREATE TABLE tbNurseRequestCounter (
    ID         INTEGER PRIMARY KEY,
    LastNumber INTEGER NOT NULL
);
