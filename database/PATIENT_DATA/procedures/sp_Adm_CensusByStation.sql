CREATE PROCEDURE sp_Adm_CensusByStation @ReportDate, @StationID AS
DELETE FROM tbCensusByStation WHERE Hostname = HOST_NAME() AND StationID = @StationID;
-- Every patient who lay in a bed of the station at some time of the day, in the last of its beds he held that day.
-- His beds come from his room transfers, never from the room he holds now: a patient moved on to a ward is on the
-- census of the days he spent in the unit, and one moved in from a ward is not on the days before.
INSERT INTO tbCensusByStation (Hostname, StationID, CensusDate, RoomID, IDNum, HospNum, PatientName, AdmDate, DcrDate,
                               Doctor, Diagnosis, PatientClass, Company)
SELECT HOST_NAME(), @StationID, CONVERT(datetime, @ReportDate), S.RoomID, P.IDNum, P.HospNum,
       M.LastName + ', ' + M.FirstName + ISNULL(' ' + LEFT(M.MiddleName, 1) + '.', ''), P.AdmDate, P.DcrDate,
       ISNULL(D.Lastname + ', ' + D.Firstname, ''), ISNULL(H.AdmDiagnosis, ''),
       CASE P2.PatientClass WHEN 'S' THEN 'Service' ELSE 'Private' END, ISNULL(C.Company, '')
FROM vwRoomStays S
JOIN BUILD_FILE..tbCoRoom R ON R.RoomID = S.RoomID
JOIN tbPatient P ON P.IDNum = S.IDNum
JOIN tbMaster M ON M.HospNum = P.HospNum
LEFT JOIN tbPatient2 P2 ON P2.IDNum = P.IDNum
LEFT JOIN tbPatientHistory H ON H.IDNum = P.IDNum
LEFT JOIN BUILD_FILE..tbCoDoctor D ON D.DoctorID = P.AttendingDr1
LEFT JOIN BUILD_FILE..tbCoCompany C ON C.AccountNum = P.AccountNum
WHERE R.StationID = @StationID AND S.StayStart < DATEADD(day, 1, CONVERT(datetime, @ReportDate))
  AND (S.StayEnd IS NULL OR S.StayEnd >= CONVERT(datetime, @ReportDate))
  AND NOT EXISTS (SELECT 1 FROM vwRoomStays L JOIN BUILD_FILE..tbCoRoom Q ON Q.RoomID = L.RoomID
                  WHERE L.IDNum = S.IDNum AND Q.StationID = @StationID AND L.StayStart > S.StayStart
                    AND L.StayStart < DATEADD(day, 1, CONVERT(datetime, @ReportDate)));
