-- The admission's released centre for women results, newest first, with the reading radiologist; dates as
-- mm/dd/yyyy hh:mm:ss AM/PM.
CREATE PROCEDURE Nurse_GetWC @IdNum AS
SELECT r.RequestNum AS [TRANS. NO], r.ExamName AS [EXAM. NAME],
       strftime('%m/%d/%Y ', r.TransDate) || substr('0' || ((CAST(strftime('%H', r.TransDate) AS INTEGER) + 11) % 12 + 1), -2) ||
       strftime(':%M:%S ', r.TransDate) || CASE WHEN CAST(strftime('%H', r.TransDate) AS INTEGER) < 12 THEN 'AM' ELSE 'PM' END AS [TRANS. DATE],
       strftime('%m/%d/%Y ', r.ResultDate) || substr('0' || ((CAST(strftime('%H', r.ResultDate) AS INTEGER) + 11) % 12 + 1), -2) ||
       strftime(':%M:%S ', r.ResultDate) || CASE WHEN CAST(strftime('%H', r.ResultDate) AS INTEGER) < 12 THEN 'AM' ELSE 'PM' END AS [RESULT DATE],
       d.Lastname AS [DR. LASTNAME], d.Firstname AS [DR. FIRSTNAME], r.Interpretation
FROM RADIOLOGY..tbOBULResult r
LEFT JOIN RADIOLOGY..tbRadiologist d ON d.RadCode = r.RadCode
WHERE r.IDNum = @IdNum AND r.ResultDate IS NOT NULL
ORDER BY r.TransDate DESC, r.RequestNum DESC;
