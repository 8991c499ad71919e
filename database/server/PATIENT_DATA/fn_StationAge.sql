-- A patient's age as every report prints it: the years completed on the given date (the birthday not yet reached
-- that year does not count). Someone born on the 29th of February completes a year on the 1st of March. The station's
-- own name: a hospital's fn_Age, whatever it answers, is not touched.
USE PATIENT_DATA
GO
-- Made only where nothing of this name is there yet: one that is there is the hospital's or an earlier run's, and
-- is left as it is.
IF OBJECT_ID('dbo.fn_StationAge') IS NOT NULL SET NOEXEC ON
GO
CREATE FUNCTION dbo.fn_StationAge (@BirthDate datetime, @AsOf datetime) RETURNS int AS
BEGIN
    RETURN DATEDIFF(year, @BirthDate, @AsOf)
         - CASE WHEN MONTH(@AsOf) * 100 + DAY(@AsOf) < MONTH(@BirthDate) * 100 + DAY(@BirthDate) THEN 1 ELSE 0 END;
END
GO
SET NOEXEC OFF
GO
