-- The medicines a patient takes home, requested from the pharmacy at the station. Each request is also a row of the
-- communication file under the same number, which the pharmacy processes and the station's checks read.
CREATE TABLE TBNURSEHOMEMEDS (
    REQUESTNUM       TEXT PRIMARY KEY COLLATE NOCASE,
    HOSPNUM          TEXT COLLATE NOCASE,
    IDNUM            TEXT NOT NULL COLLATE NOCASE,
    PATIENTTYPE      TEXT,
    ITEMID           TEXT NOT NULL COLLATE NOCASE,
    AMOUNT           MONEY,
    QUANTITY         NUMERIC,
    FREQUENCYID      TEXT,
    REQUESTDATE      TEXT NOT NULL,
    REVENUEID        TEXT,
    DOCTORID         TEXT,
    DOCTORNAME       TEXT,
    USERID           TEXT COLLATE NOCASE,
    REMARKS          TEXT,
    DESCRIPTION      TEXT,
    STATIONID        TEXT COLLATE NOCASE,
    STAT             TEXT,
    ISGENERIC        TEXT,
    RECORDSTATUS     TEXT NOT NULL DEFAULT '',
    REVOKE_USERID    TEXT,
    REVOKE_DATE      TEXT,
    REVOKE_STATIONID TEXT
);
CREATE INDEX ixNurseHomeMedsPatient ON TBNURSEHOMEMEDS (IDNUM, REQUESTDATE);
-- The station database keeps the pharmacy's copy of a take-home request in step: a request revoked on the take-home
-- list is revoked on the communication file too, by whom and when, while the pharmacy has not taken it.
CREATE TRIGGER trNurseHomeMedsRevoked AFTER UPDATE OF RECORDSTATUS ON TBNURSEHOMEMEDS
WHEN NEW.RECORDSTATUS = 'R' AND IFNULL(OLD.RECORDSTATUS, '') <> 'R'
BEGIN
    UPDATE tbNurseCommunicationFile SET RecordStatus = 'R', RevokeBy = NEW.REVOKE_USERID, RevokeDate = NEW.REVOKE_DATE
    WHERE RequestNum = NEW.REQUESTNUM AND IFNULL(RecordStatus, '') IN ('', 'P');
END;
