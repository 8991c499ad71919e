-- Each time a patient came into a unit, read from UnitStays: from the stay he came by (CameIn, CameBy A or I,
-- FromStation) to the stay he left by (LeftUnit, LeftBy O or D, ToStation, LastRoom); LeftUnit is NULL and LeftBy
-- empty while he is still in the unit. Moves between the beds of the unit stay within one visit. Disposition is how
-- the visit ended: TRANSFERRED to another station, the outcome of the discharge from the unit (EXPIRED for a
-- death), or IN THE UNIT.
SELECT V.StationID, V.IDNum, V.StayStart AS CameIn, V.CameBy, V.FromStation,
       E.StayEnd AS LeftUnit, E.LeftBy, E.ToStation, E.RoomID AS LastRoom,
       CASE E.LeftBy WHEN 'O' THEN 'TRANSFERRED'
            WHEN 'D' THEN E.Outcome
            ELSE 'IN THE UNIT' END AS Disposition
FROM UnitStays V
JOIN UnitStays E ON E.IDNum = V.IDNum AND E.StationID = V.StationID AND E.StayStart >= V.StayStart
 AND (E.LeftBy <> '' OR E.StayEnd IS NULL)
 AND NOT EXISTS (SELECT 1 FROM UnitStays X WHERE X.IDNum = V.IDNum AND X.StationID = V.StationID
                 AND X.StayStart >= V.StayStart AND X.StayStart < E.StayStart AND (X.LeftBy <> '' OR X.StayEnd IS NULL))
WHERE V.CameBy <> ''
