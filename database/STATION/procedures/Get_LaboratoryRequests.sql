-- Mode '0': the admission's laboratory requests at the station, newest first, for the reprint list. Mode '1': the
-- exams of one print group, for its request form (an empty group has none). Revoked requests are left out.
CREATE PROCEDURE Get_LaboratoryRequests @IdNum, @StationID, @PrintGroup, @Mode AS
SELECT l.ItemID AS Code, IFNULL(e.LabExamName, l.Description) AS Description, f.RequestDate AS Requestdate,
       f.RequestBy AS RequestedBy, l.SectionID AS Section, l.Stat AS Type, l.Specimen AS Specimen, l.RequestNum,
       f.PrintGroup, l.ReferenceNum AS ChargeSlip, l.Remarks, l.SectionID, l.Specimen AS SpecimenID, f.ProcessBy,
       l.TransplantCode AS TRANSPLANT, l.DialysisCode AS DIALYSIS
FROM tbNurseLogBook l
JOIN tbNurseCommunicationFile f ON f.RequestNum = l.RequestNum
LEFT JOIN BUILD_FILE..tbCoLabExam e ON e.LabExamID = l.ItemID
WHERE l.IDNum = @IdNum AND l.RevenueID = 'LB' AND IFNULL(l.StationID, '') = @StationID
  AND IFNULL(f.RecordStatus, '') <> 'R'
  AND (@Mode = '0' OR (@Mode = '1' AND @PrintGroup <> '' AND f.PrintGroup = @PrintGroup))
ORDER BY CASE WHEN @Mode = '0' THEN f.RequestDate END DESC, l.RequestNum;
