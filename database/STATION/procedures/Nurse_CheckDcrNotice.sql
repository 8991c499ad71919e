CREATE PROCEDURE Nurse_CheckDcrNotice @IdNum AS
-- The admission's discharge order as the station last wrote it and billing left it; a cancelled notice is none.
SELECT IDNum, RecordStatus, BillUpTo, OperationDate, procedures, OrderedDate, MedicalFees AS medicalfees, Remarks,
       FinalDiagnosis, NoticeDate AS Noticedate
FROM tbNurseDischargeNotice
WHERE IDNum = @IdNum AND IFNULL(RecordStatus, '') <> 'C'
ORDER BY NoticeDate DESC;
