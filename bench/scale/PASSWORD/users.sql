-- Two thousand users of the hospital's systems, a fifth of them in the ICU, one in twenty inactive.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)
INSERT INTO tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName, Initial, AccessCode, DoctorID, Position, Status)
SELECT printf('BN%05d', i),
       CASE i % 7 WHEN 0 THEN 'Santos' WHEN 1 THEN 'Reyes' WHEN 2 THEN 'Cruz' WHEN 3 THEN 'Bautista'
                  WHEN 4 THEN 'Garcia' WHEN 5 THEN 'Mendoza' ELSE 'Ramos' END || ' ' || (i % 97),
       CASE i % 5 WHEN 0 THEN 'Ana' WHEN 1 THEN 'Jose' WHEN 2 THEN 'Liza' WHEN 3 THEN 'Mark' ELSE 'Grace' END,
       'M', 'XX', 'scrambled', NULL,
       CASE i % 10 WHEN 0 THEN 'Head Nurse' ELSE 'Staff Nurse' END,
       CASE i % 20 WHEN 0 THEN 'I' ELSE 'A' END
FROM n;

INSERT INTO tbPasswordDepartment (EmployeeID, DeptCode)
SELECT EmployeeID, CASE CAST(substr(EmployeeID, 3) AS INTEGER) % 5 WHEN 0 THEN 'ICU' WHEN 1 THEN 'ER'
                                                                  WHEN 2 THEN 'OR' WHEN 3 THEN 'WARD2' ELSE 'NICU' END
FROM tbPasswordMain WHERE EmployeeID LIKE 'BN%';
