CREATE PROCEDURE List_PendingRequest @IdNum AS
-- The admission's requests that no department has taken up yet.
SELECT RequestNum, RevenueID, ItemID, RequestDate FROM tbNurseCommunicationFile
WHERE IDNum = @IdNum AND COALESCE(RecordStatus, '') IN ('', 'P')
ORDER BY RequestDate;
