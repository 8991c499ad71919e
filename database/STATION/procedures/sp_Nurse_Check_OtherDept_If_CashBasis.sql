CREATE PROCEDURE sp_Nurse_Check_OtherDept_If_CashBasis @IdNum, @RevenueID AS
SELECT COALESCE(c.CashBasis, 0) AS CashBasis, TRIM(d.ItemName) || ' Charges' AS Department
FROM BUILD_FILE.tbCoOtherExamDepartment d
LEFT JOIN PATIENT_DATA.tbPatientDepartmentCashBasis c ON c.IDNum = @IdNum AND c.RevenueID = d.RevenueID
WHERE d.RevenueID = @RevenueID;
