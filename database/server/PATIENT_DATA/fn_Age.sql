-- A patient's age as every report prints it: the years completed on the given date (the birthday not yet reached
-- that year does not count). Someone born on the 29th of February completes a year on the 1st of March.
USE PATIENT_DATA
GO
IF OBJECT_ID('dbo.fn_Age', 'FN') IS NULL
    EXEC('CREATE FUNCTION dbo.fn_Age (@BirthDate datetime, @AsOf datetime) RETURNS int AS BEGIN RETURN NULL END');
GO
ALTER FUNCTION dbo.fn_Age (@BirthDate datetime, @AsOf datetime) RETURNS int AS
BEGIN
    RETURN DATEDIFF(year, @BirthDate, @AsOf)
         - CASE WHEN MONTH(@AsOf) * 100 + DAY(@AsOf) < MONTH(@BirthDate) * 100 + DAY(@BirthDate) THEN 1 ELSE 0 END;
END
GO
