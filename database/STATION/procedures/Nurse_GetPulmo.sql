-- The admission's read pulmonary examinations, newest first, with the requesting doctor; dates as
-- mm/dd/yyyy hh:mm:ss AM/PM.
CREATE PROCEDURE Nurse_GetPulmo @IdNum AS
SELECT r.RequestNum AS [TRANS. NO.], r.ExamName AS [EXAM. NAME],
       strftime('%m/%d/%Y ', r.TransDate) || substr('0' || ((CAST(strftime('%H', r.TransDate) AS INTEGER) + 11) % 12 + 1), -2) ||
       strftime(':%M:%S ', r.TransDate) || CASE WHEN CAST(strftime('%H', r.TransDate) AS INTEGER) < 12 THEN 'AM' ELSE 'PM' END AS [TRANS. DATE],
       strftime('%m/%d/%Y ', r.ResultDate) || substr('0' || ((CAST(strftime('%H', r.ResultDate) AS INTEGER) + 11) % 12 + 1), -2) ||
       strftime(':%M:%S ', r.ResultDate) || CASE WHEN CAST(strftime('%H', r.ResultDate) AS INTEGER) < 12 THEN 'AM' ELSE 'PM' END AS [RESULT DATE],
       d.Lastname AS [DR. LASTNAME], d.Firstname AS [DR. FIRSTNAME], d.Middlename AS [Dr. MiddleName],
       r.Interpretation, r.FormType
FROM CARDIO..tbPulmoResult r
LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = r.DoctorID
WHERE r.IDNum = @IdNum AND r.ResultDate IS NOT NULL
ORDER BY r.TransDate DESC, r.RequestNum DESC;
