-- The visits to a unit (UnitVisits) that fall in the period from @DateFrom to @DateTo, each with its patient-days
-- in the period (Nights): the days whose end found the patient in the unit, as the census counts them (now, for
-- today; none after today).
SELECT P.*, CASE WHEN P.Upto > P.Since THEN DATEDIFF(day, P.Since, P.Upto) ELSE 0 END AS Nights
FROM (SELECT V.StationID, V.IDNum, V.CameIn, V.CameBy, V.FromStation, V.LeftUnit, V.LeftBy, V.ToStation, V.LastRoom,
             V.Disposition,
             CASE WHEN V.CameIn > CONVERT(datetime, @DateFrom) THEN V.CameIn ELSE CONVERT(datetime, @DateFrom) END AS Since,
             CASE WHEN V.LeftUnit IS NOT NULL AND V.LeftUnit < DATEADD(day, 1, CONVERT(datetime, @DateTo))
                       AND V.LeftUnit < DATEADD(day, DATEDIFF(day, CONVERT(datetime, @DateFrom), GETDATE()) + 1, CONVERT(datetime, @DateFrom))
                  THEN V.LeftUnit
                  WHEN DATEADD(day, 1, CONVERT(datetime, @DateTo)) < DATEADD(day, DATEDIFF(day, CONVERT(datetime, @DateFrom), GETDATE()) + 1, CONVERT(datetime, @DateFrom))
                  THEN DATEADD(day, 1, CONVERT(datetime, @DateTo))
                  ELSE DATEADD(day, DATEDIFF(day, CONVERT(datetime, @DateFrom), GETDATE()) + 1, CONVERT(datetime, @DateFrom)) END AS Upto
      FROM UnitVisits V
      WHERE V.CameIn < DATEADD(day, 1, CONVERT(datetime, @DateTo)) AND V.CameIn <= GETDATE()
        AND (V.LeftUnit IS NULL OR V.LeftUnit >= CONVERT(datetime, @DateFrom))) P
