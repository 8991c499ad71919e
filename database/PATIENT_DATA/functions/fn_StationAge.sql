CREATE FUNCTION fn_StationAge @BirthDate, @AsOf AS
SELECT CASE WHEN @BirthDate IS NULL OR @AsOf IS NULL THEN NULL
            ELSE CAST(STRFTIME('%Y', @AsOf) AS INTEGER) - CAST(STRFTIME('%Y', @BirthDate) AS INTEGER)
                 - CASE WHEN STRFTIME('%m%d', @AsOf) < STRFTIME('%m%d', @BirthDate) THEN 1 ELSE 0 END END
