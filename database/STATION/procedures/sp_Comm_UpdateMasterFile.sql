-- A verified result the station has printed: it leaves the monitor of results to print.
CREATE PROCEDURE sp_Comm_UpdateMasterFile @RequestNum, @DepartmentCode AS
UPDATE tbNurseStationResults SET PrintedByStation = 'Y', PrintedDate = GETDATE()
WHERE RequestNum = @RequestNum AND PrintedByStation IS NULL;
