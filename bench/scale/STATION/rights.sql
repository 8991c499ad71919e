-- A rights row for each of the two thousand users: staff nurses' rights, head nurses' with the supervisory right.
INSERT INTO tbNurseUserRights (EmployeeID, EmployeeRights, ChangedBy, DateChanged)
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)
SELECT printf('BN%05d', i),
       CASE i % 10 WHEN 0 THEN '|1|2|3|4|5|6|8|9|10|11|12|13|16|17|18|19|21|22|29'
                   ELSE '|1|2|4|5|6|8|9|10|11|12|13|16|17|19' END,
       'IT3001', '2025-06-01 08:00:00.000'
FROM n;
