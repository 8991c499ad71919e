-- The admission's read heart-station examinations, newest first: the nurses' form letter, the attending doctor and
-- the reading cardiologist; the examinations of a package are listed under the package. Dates as
-- mm/dd/yyyy hh:mm:ss AM/PM.
CREATE PROCEDURE Nurse_GetHrt @IdNum AS
SELECT h.RequestNum AS [Request No.], h.ExamName AS [EXAMINATION NAME],
       strftime('%m/%d/%Y ', h.TransDate) || substr('0' || ((CAST(strftime('%H', h.TransDate) AS INTEGER) + 11) % 12 + 1), -2) ||
       strftime(':%M:%S ', h.TransDate) || CASE WHEN CAST(strftime('%H', h.TransDate) AS INTEGER) < 12 THEN 'AM' ELSE 'PM' END AS [TRANS. DATE],
       strftime('%m/%d/%Y ', h.ResultDate) || substr('0' || ((CAST(strftime('%H', h.ResultDate) AS INTEGER) + 11) % 12 + 1), -2) ||
       strftime(':%M:%S ', h.ResultDate) || CASE WHEN CAST(strftime('%H', h.ResultDate) AS INTEGER) < 12 THEN 'AM' ELSE 'PM' END AS [RESULT DATE],
       h.NurseForm AS Form, d.Lastname || ', ' || d.Firstname AS [ATTN. DOCTOR], h.Cardiologist AS CARDIOLOGIST,
       h.ReaderCode AS ReaderID
FROM CARDIO..tbHrtLogBook h
JOIN PATIENT_DATA..tbPatient p ON p.IDNum = h.IDNum
LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = p.AttendingDr1
WHERE h.IDNum = @IdNum AND h.ResultDate IS NOT NULL AND h.PackageNum IS NULL
ORDER BY h.TransDate DESC, h.RequestNum DESC;
