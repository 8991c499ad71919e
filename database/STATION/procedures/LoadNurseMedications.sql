CREATE PROCEDURE LoadNurseMedications @IdNum AS
-- The admission's discharge medicines in the order they were written.
SELECT IFNULL(Drug, '') AS Drug, IFNULL(Dose, '') AS Dose, IFNULL(Frequency, '') AS Frequency,
       IFNULL(Duration, '') AS Duration, IFNULL(TimeA, '') AS TimeA, IFNULL(TimeB, '') AS TimeB,
       IFNULL(TimeC, '') AS TimeC, IFNULL(Remarks, '') AS Remarks
FROM tbNurseDischargeMedications
WHERE IDNum = @IdNum
ORDER BY MedNum;
