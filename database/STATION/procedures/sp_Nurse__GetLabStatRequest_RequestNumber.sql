-- The laboratory exams of one request save, for its request form: by section, STAT apart from routine, in the
-- order they were ordered. The save's key picks the rows; the reference number is the save's charge, when any.
CREATE PROCEDURE sp_Nurse__GetLabStatRequest_RequestNumber @IdNum, @UserID, @ReferenceNum, @SaveID AS
SELECT Stat, SectionID, ItemID AS ExamID, SpecimenID, RequestNum FROM tbNurse_StatRequest
WHERE SaveID = @SaveID AND IDNum = @IdNum
ORDER BY IFNULL(SectionID, ''), CASE WHEN TRIM(IFNULL(Stat, '')) = 'Y' THEN 0 ELSE 1 END, rowid;
