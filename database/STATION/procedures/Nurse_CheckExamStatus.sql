CREATE PROCEDURE Nurse_CheckExamStatus @IdNum, @ItemID, @RevenueID AS
-- A request the save has just written carries no status yet: it is as pending as one marked so.
SELECT RequestNum, RequestDate AS Requestdate FROM tbNurseCommunicationFile
WHERE IDNum = @IdNum AND ItemID = @ItemID AND RevenueID = @RevenueID AND COALESCE(RecordStatus, '') IN ('', 'P')
ORDER BY RequestDate DESC;
