CREATE PROCEDURE Nurse_DischargeList @StationID, @ReportDate, @Unit = NULL AS
DELETE FROM tbNurseDischargeList WHERE Hostname = HOST_NAME() AND StationID = @StationID;
-- The patients of the station's rooms discharged on the day, with how they left as the discharge saved it: EXPIRED
-- for a death (result 4), else the disposition's name.
INSERT INTO tbNurseDischargeList (Hostname, StationID, ListDate, RoomID, IDNum, HospNum, PatientName, AdmDate, DcrDate,
                                  Doctor, Diagnosis, Disposition)
SELECT HOST_NAME(), @StationID, CONVERT(datetime, @ReportDate), P.RoomID, P.IDNum, P.HospNum,
       M.LastName + ', ' + M.FirstName + ISNULL(' ' + LEFT(M.MiddleName, 1) + '.', ''), P.AdmDate, P.DcrDate,
       ISNULL(D.Lastname + ', ' + D.Firstname, ''), ISNULL(NULLIF(H.FinalDiagnosis, ''), ISNULL(H.AdmDiagnosis, '')),
       CASE WHEN P.ResultID = '4' THEN 'EXPIRED' ELSE ISNULL(UPPER(X.Disposition), '') END
FROM PATIENT_DATA..tbPatient P
JOIN BUILD_FILE..tbCoRoom R ON R.RoomID = P.RoomID
JOIN PATIENT_DATA..tbMaster M ON M.HospNum = P.HospNum
LEFT JOIN PATIENT_DATA..tbPatientHistory H ON H.IDNum = P.IDNum
LEFT JOIN PATIENT_DATA..tbAdmDisposition X ON X.DispositionID = P.DispositionID
LEFT JOIN BUILD_FILE..tbCoDoctor D ON D.DoctorID = P.AttendingDr1
WHERE R.StationID = ISNULL(@Unit, @StationID)
  AND P.DcrDate >= CONVERT(datetime, @ReportDate) AND P.DcrDate < DATEADD(day, 1, CONVERT(datetime, @ReportDate));
