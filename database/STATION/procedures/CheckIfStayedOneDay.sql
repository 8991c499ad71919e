CREATE PROCEDURE CheckIfStayedOneDay @IdNum AS
-- The insurer pays only for stays of at least 24 hours.
SELECT IDNum FROM PATIENT_DATA.tbPatient WHERE IDNum = @IdNum AND DATEDIFF(minute, AdmDate, GETDATE()) >= 1440
UNION ALL
SELECT IDNum FROM PATIENT_DATA.tbOutPatient WHERE IDNum = @IdNum AND DATEDIFF(minute, AdmDate, GETDATE()) >= 1440;
