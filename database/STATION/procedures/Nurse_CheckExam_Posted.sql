CREATE PROCEDURE Nurse_CheckExam_Posted @IdNum, @ItemID, @RevenueID AS
SELECT ProcessDate FROM (
    SELECT ProcessDate FROM tbNurseCommunicationFile
    WHERE IDNum = @IdNum AND ItemID = @ItemID AND RevenueID = @RevenueID AND RecordStatus = 'X'
      AND DATEDIFF('day', ProcessDate, GETDATE()) = 0
    UNION ALL
    SELECT TransDate FROM tbNurseLogBook
    WHERE IDNum = @IdNum AND ItemID = @ItemID AND RevenueID = @RevenueID AND RecordStatus <> 'R'
      AND DATEDIFF('day', TransDate, GETDATE()) = 0)
ORDER BY ProcessDate DESC;
