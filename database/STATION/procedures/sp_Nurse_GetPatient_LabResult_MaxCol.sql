-- The days the admission's laboratory results span, from the first result day to the last, and the first day.
CREATE PROCEDURE sp_Nurse_GetPatient_LabResult_MaxCol @IdNum AS
SELECT CAST(julianday(date(MAX(ResultDate))) - julianday(date(MIN(ResultDate))) + 1 AS INTEGER) AS maxcol,
       date(MIN(ResultDate)) AS StartDate
FROM LABORATORY..tbLabResults
WHERE IDNum = trim(@IdNum) AND ResultDate IS NOT NULL
HAVING COUNT(*) > 0;
