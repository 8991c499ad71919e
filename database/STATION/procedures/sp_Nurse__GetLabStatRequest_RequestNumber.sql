-- The laboratory exams of the nurse's request save, for its request form: by section, STAT apart from routine, in
-- the order they were ordered. The save removes the nurse's earlier STAT rows first, so her rows are this save's.
CREATE PROCEDURE sp_Nurse__GetLabStatRequest_RequestNumber @IdNum, @UserID, @ReferenceNum AS
SELECT Stat, SectionID, ItemID AS ExamID, SpecimenID, RequestNum FROM tbNurse_StatRequest
WHERE UserID = @UserID AND IDNum = @IdNum
ORDER BY IFNULL(SectionID, ''), CASE WHEN TRIM(IFNULL(Stat, '')) = 'Y' THEN 0 ELSE 1 END, rowid;
