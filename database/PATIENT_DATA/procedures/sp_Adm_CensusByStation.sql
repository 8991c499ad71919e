CREATE PROCEDURE sp_Adm_CensusByStation @ReportDate, @StationID AS
DELETE FROM tbCensusByStation WHERE Hostname = HOST_NAME() AND StationID = @StationID;
-- Every patient who lay in a bed of the station at some time of the day, in the last of its beds he held that day.
-- His beds come from his room transfers, never from the room he holds now: a patient moved on to a ward is on the
-- census of the days he spent in the unit, and one moved in from a ward is not on the days before. Only the stays
-- of admissions still in the hospital that day are read: two branches rather than an OR, each on the discharge index.
-- A stay dated later than the server's clock (an admission entered ahead of its time) has not begun yet: today's
-- census lists it once its time comes.
WITH Stays (IDNum, RoomID, StayStart) AS (
    SELECT S.IDNum, S.RoomID, S.StayStart FROM vwRoomStays S JOIN BUILD_FILE..tbCoRoom R ON R.RoomID = S.RoomID
    WHERE R.StationID = @StationID AND S.DcrDate IS NULL
      AND S.StayStart < DATEADD(day, 1, CONVERT(datetime, @ReportDate)) AND S.StayStart < GETDATE()
      AND (S.StayEnd IS NULL OR S.StayEnd >= CONVERT(datetime, @ReportDate))
    UNION ALL
    SELECT S.IDNum, S.RoomID, S.StayStart FROM vwRoomStays S JOIN BUILD_FILE..tbCoRoom R ON R.RoomID = S.RoomID
    WHERE R.StationID = @StationID AND S.DcrDate >= CONVERT(datetime, @ReportDate)
      AND S.StayStart < DATEADD(day, 1, CONVERT(datetime, @ReportDate)) AND S.StayStart < GETDATE()
      AND (S.StayEnd IS NULL OR S.StayEnd >= CONVERT(datetime, @ReportDate)))
INSERT INTO tbCensusByStation (Hostname, StationID, CensusDate, RoomID, IDNum, HospNum, PatientName, AdmDate, DcrDate,
                               Doctor, Diagnosis, PatientClass, Company)
SELECT HOST_NAME(), @StationID, CONVERT(datetime, @ReportDate), X.RoomID, P.IDNum, P.HospNum,
       M.LastName + ', ' + M.FirstName + ISNULL(' ' + LEFT(M.MiddleName, 1) + '.', ''), P.AdmDate, P.DcrDate,
       ISNULL(D.Lastname + ', ' + D.Firstname, ''), ISNULL(H.AdmDiagnosis, ''),
       CASE P2.PatientClass WHEN 'S' THEN 'Service' ELSE 'Private' END, ISNULL(C.Company, '')
FROM Stays X
JOIN tbPatient P ON P.IDNum = X.IDNum
JOIN tbMaster M ON M.HospNum = P.HospNum
LEFT JOIN tbPatient2 P2 ON P2.IDNum = P.IDNum
LEFT JOIN tbPatientHistory H ON H.IDNum = P.IDNum
LEFT JOIN BUILD_FILE..tbCoDoctor D ON D.DoctorID = P.AttendingDr1
LEFT JOIN BUILD_FILE..tbCoCompany C ON C.AccountNum = P.AccountNum
WHERE NOT EXISTS (SELECT 1 FROM Stays L WHERE L.IDNum = X.IDNum AND L.StayStart > X.StayStart);
