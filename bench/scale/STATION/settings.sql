-- A station that has kept every switch as a row over the years: each known field once more, most of them off,
-- and a history of retired rows.
INSERT INTO tbNurseSetup (Field, value, Description, status)
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 120)
SELECT 'ICUSwitch' || i, CASE i % 3 WHEN 0 THEN '1' ELSE '0' END, 'Switch ' || i, '1' FROM n;
INSERT INTO tbNurseSetup (Field, value, Description, status)
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)
SELECT 'ICUSwitch' || (i % 120), '1', 'Retired ' || i, '0' FROM n;
