-- The laboratory's log book of requests: the station's printed copy of a result is marked 'Y' in PrintedByStation.
CREATE TABLE TBLABLOGBOOK (
    RequestNum       TEXT PRIMARY KEY COLLATE NOCASE,
    IDNum            TEXT COLLATE NOCASE,
    PrintedByStation TEXT
);

-- The result viewer reads one request's tests, or the requests of a charge slip.
CREATE INDEX ixLabResultsRequestNum ON tbLabResults (RequestNum);
