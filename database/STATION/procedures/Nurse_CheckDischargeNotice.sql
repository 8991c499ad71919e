CREATE PROCEDURE Nurse_CheckDischargeNotice @IdNum AS
-- The admission's discharge notice to billing, newest first; 'P' once billing has printed the processing sheet.
SELECT RecordStatus FROM tbNurseDischargeNotice
WHERE IDNum = @IdNum AND COALESCE(RecordStatus, '') <> 'C'
ORDER BY NoticeDate DESC;
