-- A request may ask the laboratory to use an earlier sample.
ALTER TABLE tbNurseCommunicationFile ADD COLUMN ToInclude INTEGER;
CREATE INDEX ixNurseCommunicationFileItem ON tbNurseCommunicationFile (IDNum, ItemID, RevenueID, RecordStatus);

-- Medicines requested for a patient, with what has been given of them.
CREATE TABLE tbNursePatientMedicines (
    IDNum           TEXT NOT NULL COLLATE NOCASE,
    ItemID          TEXT NOT NULL COLLATE NOCASE,
    RequestDate     TEXT NOT NULL,
    QtyRequested    NUMERIC NOT NULL DEFAULT 0,
    QtyAdministered NUMERIC NOT NULL DEFAULT 0
);
CREATE INDEX ixNursePatientMedicines ON tbNursePatientMedicines (IDNum, ItemID, RequestDate);
CREATE INDEX ixNurseLogBookItem ON tbNurseLogBook (IDNum, ItemID, RevenueID, TransDate);
