CREATE PROCEDURE CheckWithPendingResults @IdNum AS
-- One row per department that has processed a request of the admission and not yet released its result.
SELECT DISTINCT IFNULL(r.Description, f.RevenueID) AS Dept
FROM tbNurseCommunicationFile f
LEFT JOIN tbNurseResultRelease x ON x.RequestNum = f.RequestNum
LEFT JOIN BUILD_FILE..tbCoRevenueCode r ON r.RevenueID = f.RevenueID
WHERE f.IDNum = @IdNum AND f.RecordStatus = 'X' AND x.RequestNum IS NULL
ORDER BY Dept;
