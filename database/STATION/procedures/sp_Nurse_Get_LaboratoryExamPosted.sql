-- The admission's laboratory exams posted on a charge slip at the station. Mode '0': every posted exam, newest
-- charge first; mode '1': the exams of the given charge slip. A charge of an earlier save has left the charging work
-- rows (each request save empties its user's): its request's date and nurse stand for the charge's.
CREATE PROCEDURE sp_Nurse_Get_LaboratoryExamPosted @IdNum, @StationID, @ChargeSlip, @Mode AS
SELECT l.ItemID AS Code, IFNULL(e.LabExamName, l.Description) AS Description, l.ReferenceNum AS [CHARGE SLIP],
       IFNULL(c.ChargeDate, l.TransDate) AS [CHARGE DATE], l.SectionID AS Section, l.Stat AS Type, l.Specimen AS Specimen,
       l.DialysisCode AS DIALYSIS, l.TransplantCode AS TRANSPLANT, l.RequestNum, l.UserID AS NURSE,
       IFNULL(c.UserID, l.UserID) AS CNURSE
FROM tbNurseLogBook l
LEFT JOIN tbNurse_DepartmentCharging c ON c.RequestNum = l.RequestNum
LEFT JOIN BUILD_FILE..tbCoLabExam e ON e.LabExamID = l.ItemID
WHERE l.IDNum = @IdNum AND l.RevenueID = 'LB' AND IFNULL(l.StationID, '') = @StationID
  AND IFNULL(l.ReferenceNum, '') <> '' AND l.RecordStatus <> 'R'
  AND (@Mode = '0' OR (@Mode = '1' AND l.ReferenceNum = @ChargeSlip))
ORDER BY CASE WHEN @Mode = '0' THEN IFNULL(c.ChargeDate, l.TransDate) END DESC, l.ReferenceNum, l.rowid;
