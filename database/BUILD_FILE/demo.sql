INSERT INTO tbCoDoctor (DoctorID, Lastname, Firstname, Middlename, Specialty, CELLPHONE, PHICRole, Status) VALUES
    ('101', 'Aquino', 'Roberto', 'Diaz', 'Internal Medicine - Critical Care', '09171234501', '1', 'A'),
    ('102', 'Bautista', 'Elena', 'Cruz', 'Pulmonology', '09171234502', '1', 'A'),
    ('103', 'Castillo', 'Miguel', 'Ramos', 'Cardiology', '09171234503', '1', 'A'),
    ('104', 'Domingo', 'Teresa', 'Lopez', 'Nephrology', '09171234504', '1', 'A'),
    ('105', 'Estrada', 'Antonio', 'Reyes', 'General Surgery', '09171234505', '2', 'A'),
    ('106', 'Fernandez', 'Lourdes', 'Santos', 'Anesthesiology', '09171234506', '3', 'A'),
    ('107', 'Gonzales', 'Paolo', 'Villa', 'Neurology', NULL, '1', 'A'),
    ('108', 'Hernandez', 'Cristina', 'Mendoza', 'Infectious Disease', '09171234508', '1', 'A'),
    ('109', 'O''Brien', 'Patrick', 'Tan', 'Neurosurgery', '09171234509', '2', 'A'),
    ('110', 'Ilagan', 'Victor', 'Pascual', 'Gastroenterology', '09171234510', '1', 'A'),
    ('111', 'Jimenez', 'Rosario', 'Aguilar', 'Endocrinology', NULL, NULL, 'A'),
    ('112', 'Katigbak', 'Fernando', 'Luna', 'Cardiothoracic Surgery', '09171234512', '2', 'A'),
    -- The heart station's reading cardiologists, whose names the result forms print.
    ('D145', 'Lacson', 'Amelia', 'Torres', 'Cardiology - Echocardiography', '09171234545', '1', 'A'),
    ('D161', 'Macaraeg', 'Benjamin', 'Ocampo', 'Cardiology - Electrocardiography', '09171234561', '1', 'A'),
    ('D170', 'Natividad', 'Corazon', 'Yap', 'Cardiology - Vascular Medicine', '09171234570', '1', 'A'),
    ('D205', 'Ocampo', 'Dante', 'Uy', 'Cardiology - Echocardiography', '09171234605', '1', 'A'),
    ('D206', 'Pangilinan', 'Estela', 'Ramos', 'Cardiology - Exercise Testing', '09171234606', '1', 'A');

INSERT INTO tbCoDiet (DietID, Diet) VALUES
    ('D01', 'Soft diet'), ('D02', 'Low salt, low fat diet'), ('D03', 'Nothing per orem'),
    ('D04', 'Diabetic diet, 1800 kcal'), ('D05', 'Osteorized feeding via nasogastric tube'), ('D06', 'Renal diet');
INSERT INTO tbCoCivilStatus (CivilStatusID, Description) VALUES
    ('S', 'Single'), ('M', 'Married'), ('W', 'Widowed'), ('X', 'Separated');
INSERT INTO tbCoHowAdmitted (HowAdmittedID, Description) VALUES
    ('ER', 'Through the emergency room'), ('OPD', 'From the out-patient clinic'), ('TR', 'Transferred from another hospital'),
    ('DIR', 'Direct admission');
