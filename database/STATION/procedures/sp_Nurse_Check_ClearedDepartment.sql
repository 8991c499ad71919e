CREATE PROCEDURE sp_Nurse_Check_ClearedDepartment @IdNum, @DepartmentCode AS
SELECT ClearDate FROM tbNurseDischargeClearance
WHERE IDNum = @IdNum AND DepartmentCode = @DepartmentCode;
