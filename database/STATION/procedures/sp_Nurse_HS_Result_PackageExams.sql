-- The examinations of a heart-station package, in the order they were done.
CREATE PROCEDURE sp_Nurse_HS_Result_PackageExams @IdNum, @RequestNum AS
SELECT NurseForm AS FormType, RequestNum
FROM CARDIO..tbHrtLogBook
WHERE IDNum = @IdNum AND PackageNum = @RequestNum
ORDER BY RequestNum;
