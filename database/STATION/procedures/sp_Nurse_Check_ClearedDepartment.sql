CREATE PROCEDURE sp_Nurse_Check_ClearedDepartment @IdNum, @DepartmentCode AS
SELECT IDNum, DepartmentCode, ClearDate, ClearedBy FROM tbNurseDischargeClearance
WHERE IDNum = @IdNum AND DepartmentCode = @DepartmentCode;
