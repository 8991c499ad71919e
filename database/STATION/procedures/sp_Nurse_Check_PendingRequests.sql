CREATE PROCEDURE sp_Nurse_Check_PendingRequests @IdNum AS
-- A request of the admission that no department has taken up yet, if any (a saved request carries no status
-- until a department marks it).
SELECT RequestNum FROM tbNurseCommunicationFile WHERE IDNum = @IdNum AND COALESCE(RecordStatus, '') IN ('', 'P') LIMIT 1;
