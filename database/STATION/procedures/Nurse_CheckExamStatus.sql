CREATE PROCEDURE Nurse_CheckExamStatus @IdNum, @ItemID, @RevenueID AS
SELECT RequestNum, RequestDate AS Requestdate FROM tbNurseCommunicationFile
WHERE IDNum = @IdNum AND ItemID = @ItemID AND RevenueID = @RevenueID AND RecordStatus = 'P'
ORDER BY RequestDate DESC;
