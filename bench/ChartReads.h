#pragma once
// Reads written by hand, as a careful engineer writes them for the floors: the unit's census, the settings a window's
// opening reads again, and the chart's activity lists for the floors of the chart's opening and of its activity tab
// (the station's own database is "main" on a floor's connection).
namespace bench {

// The patients of the unit's rooms now in or gone in the last two days, and its open out-patient visits, with the
// name, dates and credit flags the list shows.
inline constexpr const char* kCensus = R"(
SELECT M.HospNum, P.IDNum, M.LastName, M.FirstName, M.MiddleName, P.AdmDate, P.DcrDate, P.BillingDate,
       C.OkeyICU, C.OkeyLab, C.OkeyXray, C.OkeyUltra, C.OkeyPH, C.OkeyCS
FROM BUILD_FILE.tbCoRoom R CROSS JOIN PATIENT_DATA.tbPatient P ON P.RoomID = R.RoomID
JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum
LEFT JOIN PATIENT_DATA.tbPatient2 C ON C.IDNum = P.IDNum
WHERE R.StationID = 'ICU' AND P.DcrDate IS NULL
UNION ALL
SELECT M.HospNum, P.IDNum, M.LastName, M.FirstName, M.MiddleName, P.AdmDate, P.DcrDate, P.BillingDate,
       C.OkeyICU, C.OkeyLab, C.OkeyXray, C.OkeyUltra, C.OkeyPH, C.OkeyCS
FROM BUILD_FILE.tbCoRoom R CROSS JOIN PATIENT_DATA.tbPatient P ON P.RoomID = R.RoomID
JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum
LEFT JOIN PATIENT_DATA.tbPatient2 C ON C.IDNum = P.IDNum
WHERE R.StationID = 'ICU' AND P.DcrDate >= (SELECT DATEADD('day', -2, GETDATE()))
UNION ALL
SELECT M.HospNum, O.IDNum, M.LastName, M.FirstName, M.MiddleName, O.AdmDate, O.DcrDate, O.BillingDate,
       NULL, NULL, NULL, NULL, NULL, NULL
FROM PATIENT_DATA.tbOutPatient O INDEXED BY ixOutPatientStation JOIN PATIENT_DATA.tbMaster M ON M.HospNum = O.HospNum
WHERE O.StationID = 'ICU' AND O.DcrDate IS NULL
ORDER BY 3, 4, 6 DESC)";

// The hospital's and the station's settings (one row of each) and the station's switches, read afresh wherever a
// window's opening or reloading reads them.
inline constexpr const char* kSettings =
    "SELECT * FROM PATIENT_DATA.tbHospitalInfo CROSS JOIN main.tbNursing_Settings LIMIT 1";

inline constexpr const char* kSwitches = "SELECT Field, value, Description FROM main.tbNurseSetup WHERE status = '1'";

// The three activity lists are one reading of the admission's requests, sorted into their lists as they are read.
inline constexpr const char* kRequests = R"(
SELECT c.RequestNum, c.RecordStatus, c.ItemID, c.RevenueID, c.RequestDate, c.RequestBy, c.RevokeBy, c.RevokeDate,
       c.RevokeRemarks, c.ProcessBy, c.ProcessDate, l.Quantity, l.Description, l.Remarks,
       COALESCE(lab.LabExamName, xr.XrayExamName, us.UltraExamName, de.ExamName, inv.Description),
       rq.LastName, rq.FirstName, pr.LastName, pr.FirstName, rr.ReleaseDate, rr.ReleasedBy
FROM main.tbNurseCommunicationFile c
LEFT JOIN main.tbNurseLogBook l ON l.RequestNum = c.RequestNum
LEFT JOIN BUILD_FILE.tbCoLabExam lab ON c.RevenueID = 'LB' AND lab.LabExamID = c.ItemID
LEFT JOIN BUILD_FILE.tbCoXrayExam xr ON c.RevenueID = 'XR' AND xr.XrayExamID = c.ItemID
LEFT JOIN BUILD_FILE.tbCoUltraExam us ON c.RevenueID = 'US' AND us.UltraExamID = c.ItemID
LEFT JOIN BUILD_FILE.tbCoDepartmentExam de ON de.DepartmentID = c.RevenueID AND de.ExamID = c.ItemID
LEFT JOIN INVENTORY.tbInvMaster inv ON c.RevenueID IN ('PH', 'CS') AND inv.ItemID = c.ItemID
LEFT JOIN OTHERS.tbPasswordMain rq ON rq.EmployeeID = c.RequestBy
LEFT JOIN OTHERS.tbPasswordMain pr ON pr.EmployeeID = CASE WHEN c.RecordStatus = 'R' THEN c.RevokeBy ELSE c.ProcessBy END
LEFT JOIN main.tbNurseResultRelease rr ON rr.RequestNum = c.RequestNum
WHERE c.IDNum = ?1 ORDER BY c.RequestDate DESC, c.RequestNum DESC)";

inline constexpr const char* kAssessments = R"(
SELECT a.RecordStatus, a.RefNum, COALESCE(a.RevenueID, a.AssessmentType), a.Amount, a.ORNumber, a.AssessDate,
       d.ItemName
FROM main.tbCashAssessment a LEFT JOIN main.tbICUChargingCodes d ON d.RevenueID = COALESCE(a.RevenueID, a.AssessmentType)
WHERE a.IDNum = ?1 ORDER BY a.AssessDate DESC)";

// The exam catalogues the chart offers, read afresh at every opening so that an exam retired during the shift is no
// longer offered: the laboratory's, x-ray's and ultrasound's exams, the other departments, and the seven departments'
// checklists in one reading of their shared catalogue.
inline constexpr const char* kExamCatalogues[] = {
    "SELECT Status, LabExamName, LabExamID, LabSectionID, Common FROM BUILD_FILE.tbCoLabExam",
    "SELECT Status, XrayExamName, XrayExamID, Common FROM BUILD_FILE.tbCoXrayExam",
    "SELECT Status, UltraExamName, UltraExamID, Common FROM BUILD_FILE.tbCoUltraExam",
    "SELECT RevenueID, ItemName FROM BUILD_FILE.tbCoOtherExamDepartment",
    "SELECT DepartmentID, Status, ExamName, ExamID FROM BUILD_FILE.tbCoDepartmentExam "
    "WHERE DepartmentID IN ('PT', 'CT', 'PA', 'AU', 'HS', 'NU', 'NE')"};

} // namespace bench
