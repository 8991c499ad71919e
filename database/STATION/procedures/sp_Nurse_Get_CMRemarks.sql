CREATE PROCEDURE sp_Nurse_Get_CMRemarks @RemarksType AS
SELECT RemarksCode AS Code, Remarks
FROM tbNurseCMRemarks
WHERE RemarksType = @RemarksType AND Status = 'A'
ORDER BY SortOrder, RemarksCode;
