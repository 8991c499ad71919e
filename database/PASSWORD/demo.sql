-- Demo users; their access codes are in the README. SCRAMBLE_ACCESS_CODE is the
-- station's own scrambler, so the stored codes match what the dialogs send.
INSERT INTO tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName, Initial, AccessCode, DoctorID, Position, Status) VALUES
    ('N1001', 'Dela Cruz', 'Maria', 'Santos', 'MSD', SCRAMBLE_ACCESS_CODE('nurse1'), NULL, 'Staff Nurse', 'A'),
    ('N1002', 'Reyes', 'Jose', 'Lim', 'JLR', SCRAMBLE_ACCESS_CODE('nurse2'), NULL, 'Staff Nurse', 'A'),
    ('HN2001', 'Villanueva', 'Carmen', 'Bautista', 'CBV', SCRAMBLE_ACCESS_CODE('head1'), NULL, 'Head Nurse', 'A'),
    ('IT3001', 'Santos', 'Ramon', 'Garcia', 'RGS', SCRAMBLE_ACCESS_CODE('admin1'), NULL, 'IT Administrator', 'A'),
    ('N1009', 'O''Brien', 'Ana', 'Cruz', 'ACO', SCRAMBLE_ACCESS_CODE('nurse9'), NULL, 'Staff Nurse', 'I'),
    ('ER4001', 'Lim', 'Grace', 'Yap', 'GYL', SCRAMBLE_ACCESS_CODE('ernurse1'), NULL, 'Staff Nurse', 'A');

INSERT INTO tbPasswordDepartment (EmployeeID, DeptCode) VALUES
    ('N1001', 'ICU'), ('N1002', 'ICU'), ('HN2001', 'ICU'), ('IT3001', 'ICU'), ('N1009', 'ICU'), ('ER4001', 'ER');
