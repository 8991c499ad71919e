CREATE PROCEDURE sp_Adm_CensusByStation @ReportDate, @StationID AS
DELETE FROM tbCensusByStation WHERE Hostname = HOST_NAME() AND StationID = @StationID;
-- Every patient in the station's rooms at some time of the day: still admitted, or discharged on or after it.
-- Two branches rather than an OR, so each reads the room and discharge index instead of the room's whole history.
INSERT INTO tbCensusByStation (Hostname, StationID, CensusDate, RoomID, IDNum, HospNum, PatientName, AdmDate, DcrDate,
                               Doctor, Diagnosis, PatientClass, Company)
SELECT HOST_NAME(), @StationID, CONVERT(datetime, @ReportDate), P.RoomID, P.IDNum, P.HospNum,
       M.LastName + ', ' + M.FirstName + ISNULL(' ' + LEFT(M.MiddleName, 1) + '.', ''), P.AdmDate, P.DcrDate,
       ISNULL(D.Lastname + ', ' + D.Firstname, ''), ISNULL(H.AdmDiagnosis, ''),
       CASE P2.PatientClass WHEN 'S' THEN 'Service' ELSE 'Private' END, ISNULL(C.Company, '')
FROM BUILD_FILE..tbCoRoom R
JOIN tbPatient P ON P.RoomID = R.RoomID
JOIN tbMaster M ON M.HospNum = P.HospNum
LEFT JOIN tbPatient2 P2 ON P2.IDNum = P.IDNum
LEFT JOIN tbPatientHistory H ON H.IDNum = P.IDNum
LEFT JOIN BUILD_FILE..tbCoDoctor D ON D.DoctorID = P.AttendingDr1
LEFT JOIN BUILD_FILE..tbCoCompany C ON C.AccountNum = P.AccountNum
WHERE R.StationID = @StationID AND P.AdmDate < DATEADD(day, 1, CONVERT(datetime, @ReportDate))
  AND P.DcrDate IS NULL
UNION ALL
SELECT HOST_NAME(), @StationID, CONVERT(datetime, @ReportDate), P.RoomID, P.IDNum, P.HospNum,
       M.LastName + ', ' + M.FirstName + ISNULL(' ' + LEFT(M.MiddleName, 1) + '.', ''), P.AdmDate, P.DcrDate,
       ISNULL(D.Lastname + ', ' + D.Firstname, ''), ISNULL(H.AdmDiagnosis, ''),
       CASE P2.PatientClass WHEN 'S' THEN 'Service' ELSE 'Private' END, ISNULL(C.Company, '')
FROM BUILD_FILE..tbCoRoom R
JOIN tbPatient P ON P.RoomID = R.RoomID
JOIN tbMaster M ON M.HospNum = P.HospNum
LEFT JOIN tbPatient2 P2 ON P2.IDNum = P.IDNum
LEFT JOIN tbPatientHistory H ON H.IDNum = P.IDNum
LEFT JOIN BUILD_FILE..tbCoDoctor D ON D.DoctorID = P.AttendingDr1
LEFT JOIN BUILD_FILE..tbCoCompany C ON C.AccountNum = P.AccountNum
WHERE R.StationID = @StationID AND P.AdmDate < DATEADD(day, 1, CONVERT(datetime, @ReportDate))
  AND P.DcrDate >= CONVERT(datetime, @ReportDate);
