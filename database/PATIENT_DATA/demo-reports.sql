-- The unit's last two months for its reports: patients who came and went since October, how each admission began
-- and ended, and the diagnoses of those the census lists without one.
INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, Address, SeniorCitizenID, isInternational,
                      OldHospNum, ContactName, ContactTelNumber, ContactRelationship, ContactAddress) VALUES
    ('00100031', 'Dizon', 'Alfredo', 'Manalo', 'M', '1951-02-19 00:00:00.000', '21 Katipunan Ave., Quezon City', 'OSCA-51-0219', 'N',
     NULL, 'Luz Dizon', '09181110014', 'Wife', '21 Katipunan Ave., Quezon City'),
    ('00100032', 'Flores', 'Carmela', 'Ocampo', 'F', '1988-09-02 00:00:00.000', '4 Mayon St., Quezon City', NULL, 'N',
     NULL, 'Rey Flores', '09181110015', 'Husband', '4 Mayon St., Quezon City'),
    ('00100033', 'Salazar', 'Benito', 'Cruz', 'M', '1944-12-25 00:00:00.000', '17 Arellano St., Caloocan', 'OSCA-44-1225', 'N',
     NULL, 'Nena Salazar', '09181110016', 'Daughter', '17 Arellano St., Caloocan'),
    ('00100034', 'Uy', 'Grace', 'Tan', 'F', '1977-03-14 00:00:00.000', '8 Benavidez St., Binondo', NULL, 'N',
     NULL, 'Robert Uy', '09181110017', 'Husband', '8 Benavidez St., Binondo'),
    ('00100035', 'Ramos', 'Fidel', 'Valdez', 'M', '1960-06-06 00:00:00.000', '2 Pioneer St., Mandaluyong', NULL, 'N',
     NULL, 'Amelia Ramos', '09181110018', 'Wife', '2 Pioneer St., Mandaluyong'),
    ('00100036', 'Bernardo', 'Luisa', 'Padilla', 'F', '1995-11-30 00:00:00.000', '60 E. Rodriguez Ave., Quezon City', NULL, 'N',
     NULL, 'Mario Bernardo', '09181110019', 'Father', '60 E. Rodriguez Ave., Quezon City'),
    ('00100037', 'Agustin', 'Romeo', 'Dela Paz', 'M', '1939-08-21 00:00:00.000', '33 Tandang Sora Ave., Quezon City', 'OSCA-39-0821', 'N',
     NULL, 'Cora Agustin', '09181110020', 'Daughter', '33 Tandang Sora Ave., Quezon City'),
    ('00100038', 'Velasco', 'Irene', 'Soriano', 'F', '1982-01-09 00:00:00.000', '12 Kamuning Rd., Quezon City', NULL, 'N',
     NULL, 'Paul Velasco', '09181110021', 'Husband', '12 Kamuning Rd., Quezon City');

-- Admissions of the last two months already discharged from the unit; their accounts are closed.
INSERT INTO tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, AccountNum, AccountNumII, OPDIDNUM,
                       AttendingDr1, AttendingDr2, InvoiceNum) VALUES
    ('2610101', '00100031', DATEADD('day', -58, GETDATE()), DATEADD('day', -50, GETDATE()), DATEADD('day', -50, GETDATE()),
     'ICU-03', '00100031', NULL, NULL, '103', NULL, 'INV-26-0301'),
    ('2610102', '00100032', DATEADD('day', -55, GETDATE()), DATEADD('day', -52, GETDATE()), DATEADD('day', -52, GETDATE()),
     'ICU-04', 'C-MAXI', '00100032', NULL, '102', NULL, 'INV-26-0302'),
    ('2611103', '00100033', DATEADD('day', -41, GETDATE()), DATEADD('day', -33, GETDATE()), DATEADD('day', -33, GETDATE()),
     'ICU-05', '00100033', NULL, NULL, '107', NULL, 'INV-26-0330'),
    ('2611104', '00100034', DATEADD('day', -30, GETDATE()), DATEADD('hour', -623, GETDATE()), DATEADD('hour', -623, GETDATE()),
     'ICU-12', '00100034', NULL, NULL, '110', NULL, 'INV-26-0351'),
    ('2611105', '00100035', DATEADD('day', -25, GETDATE()), DATEADD('day', -19, GETDATE()), DATEADD('day', -19, GETDATE()),
     'ICU-10', 'C-PLDT', '00100035', NULL, '101', NULL, 'INV-26-0366'),
    ('2611106', '00100036', DATEADD('day', -21, GETDATE()), DATEADD('day', -18, GETDATE()), DATEADD('day', -18, GETDATE()),
     'ICU-13', '00100036', NULL, NULL, '105', NULL, 'INV-26-0370'),
    ('2611107', '00100037', DATEADD('day', -16, GETDATE()), DATEADD('day', -11, GETDATE()), DATEADD('day', -11, GETDATE()),
     'ICU-14', '00100037', NULL, NULL, '101', '108', 'INV-26-0391'),
    ('2612108', '00100038', DATEADD('day', -12, GETDATE()), DATEADD('hour', -230, GETDATE()), DATEADD('hour', -228, GETDATE()),
     'ICU-03', '00100038', NULL, NULL, '104', NULL, 'INV-26-0402');

INSERT INTO tbPatient2 (IDNum, TransplantID, DialysisID, PackageID, VIP, OkeyICU, PatientsMed, PatientClass, CreditLine,
                        isSpecial, marrowby) VALUES
    ('2610101', '0', '0', NULL, 0, 1, 0, 'P', 80000, 0, '0'),
    ('2610102', '0', '0', NULL, 0, 1, 0, 'P', 100000, 0, '0'),
    ('2611103', '0', '0', NULL, 0, 1, 0, 'S', 20000, 0, '0'),
    ('2611104', '0', '0', NULL, 0, 1, 0, 'P', 60000, 0, '0'),
    ('2611105', '0', '0', NULL, 0, 1, 0, 'P', 120000, 0, '0'),
    ('2611106', '0', '0', NULL, 0, 1, 0, 'S', 20000, 0, '0'),
    ('2611107', '0', '0', NULL, 0, 1, 0, 'P', 90000, 0, '0'),
    ('2612108', '0', '1', NULL, 0, 1, 0, 'P', 70000, 0, '0');

INSERT INTO tbPatientHistory (IDNum, Precautions, AdmDiagnosis, FinalDiagnosis) VALUES
    ('2612004', NULL, 'Dengue hemorrhagic fever', NULL),
    ('2612007', NULL, 'Septic shock, urosepsis', NULL),
    ('2612008', NULL, 'Diabetic ketoacidosis', NULL),
    ('2612009', NULL, 'Post CABG monitoring', NULL),
    ('2612010', NULL, 'Acute pancreatitis', NULL),
    ('2612012', NULL, 'Hypertensive emergency', NULL),
    ('2610101', NULL, 'Congestive heart failure', 'Congestive heart failure, NYHA IV'),
    ('2610102', NULL, 'Severe asthma exacerbation', 'Status asthmaticus'),
    ('2611103', 'Fall precaution', 'Stroke, hemorrhagic', 'Intracerebral hemorrhage'),
    ('2611104', NULL, 'Upper GI bleeding', 'Bleeding esophageal varices'),
    ('2611105', NULL, 'Acute myocardial infarction', 'Acute myocardial infarction'),
    ('2611106', NULL, 'Multiple injuries, vehicular accident', 'Blunt abdominal trauma'),
    ('2611107', 'Aspiration precaution', 'Community-acquired pneumonia, high risk', 'Pneumonia with septic shock'),
    ('2612108', NULL, 'Acute kidney injury', 'Acute kidney injury on chronic kidney disease');

INSERT INTO tbPatientDisposition (IDNum, AdmittedFrom) VALUES
    ('2612001', 'ER'), ('2612002', 'ER'), ('2612003', 'WARD'), ('2612004', 'ER'),
    ('2612005', 'ER'), ('2612006', 'OR'), ('2612007', 'WARD'), ('2612008', 'ER'),
    ('2612009', 'OR'), ('2612010', 'ER'), ('2612011', 'ER'), ('2612012', 'OPD'),
    ('2610101', 'ER'), ('2610102', 'ER'), ('2611103', 'ER'),
    ('2611104', 'WARD'), ('2611105', 'ER'), ('2611106', 'OR'),
    ('2611107', 'WARD'), ('2612108', 'ER'), ('2612013', 'ER'), ('2612014', 'ER');

-- The unit's transfers in and out: each came from a ward bed the moment the admission reached the unit, and one
-- went on to a ward bed, two hours before his discharge, as the transfer save writes them.
INSERT INTO tbAdmRoomTransfer (IDNum, FromRoomID, ToRoomID, TransferDate, RoomRate, RoomIn, UserID) VALUES
    ('2611104', '201', 'ICU-12', DATEADD('day', -30, GETDATE()), 6500, '0', 'N1002'),
    ('2611104', 'ICU-12', '305', DATEADD('day', -26, GETDATE()), 3800, '0', 'N1001'),
    ('2611107', '201', 'ICU-14', DATEADD('day', -16, GETDATE()), 6500, '0', 'N1002'),
    ('2612003', '305', 'ICU-03', DATEADD('day', -9, GETDATE()), 6500, '0', 'N1002'),
    ('2612007', '201', 'ICU-07', DATEADD('day', -5, GETDATE()), 6500, '0', 'N1002');

-- How each of these admissions ended, as the discharge window saved it: the result (4 a death) and the disposition.
UPDATE tbPatient SET ResultID = CASE IDNum WHEN '2610102' THEN '1' WHEN '2611103' THEN '4' WHEN '2611106' THEN '3'
                                           WHEN '2611107' THEN '4' ELSE '2' END,
                     DispositionID = CASE IDNum WHEN '2611106' THEN '5' WHEN '2611107' THEN '4' ELSE '1' END
WHERE IDNum IN ('2610101', '2610102', '2611103', '2611104', '2611105', '2611106', '2611107', '2612108', '2612003');
