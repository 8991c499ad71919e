-- Revokes the admission's transcription of an item under an assessment number, while it is not yet paid.
CREATE PROCEDURE sp_Nurse_RevokeTranscriptionNotes @IdNum, @ItemID, @AssessNum AS
UPDATE tbNurseTranscriptionNotes SET RecordStatus = 'R', RevokeDate = GETDATE()
WHERE IDNum = @IdNum AND ItemID = @ItemID AND AssessNum = @AssessNum AND RecordStatus = ''
  AND IFNULL(ORNumber, '') = '';
