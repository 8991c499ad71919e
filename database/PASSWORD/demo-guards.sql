-- A doctor with a user account (the ICD/RVS entry asks whether the user is a doctor).
INSERT INTO tbPasswordMain (EmployeeID, LastName, FirstName, MiddleName, Initial, AccessCode, DoctorID, Position, Status) VALUES
    ('D0101', 'Aquino', 'Roberto', 'Diaz', 'RDA', SCRAMBLE_ACCESS_CODE('doctor1'), '101', 'Intensivist', 'A');
