CREATE PROCEDURE sp_Nurse_Check_PendingRequests @IdNum AS
-- A request of the admission that no department has taken up yet, if any.
SELECT RequestNum FROM tbNurseCommunicationFile WHERE IDNum = @IdNum AND RecordStatus = 'P' LIMIT 1;
