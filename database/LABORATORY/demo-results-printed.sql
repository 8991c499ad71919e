-- Every released request has its log-book row; none printed by the station yet.
INSERT INTO TBLABLOGBOOK (RequestNum, IDNum, PrintedByStation)
SELECT DISTINCT RequestNum, IDNum, NULL FROM tbLabResults;
