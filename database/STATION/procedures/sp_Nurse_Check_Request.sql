CREATE PROCEDURE sp_Nurse_Check_Request @RequestNum AS
SELECT StationID, RecordStatus, RevokeBy, RevokeDate, ProcessBy, ProcessDate
FROM tbNurseCommunicationFile WHERE RequestNum = @RequestNum;
