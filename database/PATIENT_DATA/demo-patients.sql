-- The unit's census: a dozen admitted patients and one out-patient visit.
INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, Address, SeniorCitizenID, isInternational,
                      OldHospNum, ContactName, ContactTelNumber, ContactRelationship, ContactAddress) VALUES
    ('00100001', 'Santos', 'Ramon', 'Cruz', 'M', '1961-04-02 00:00:00.000', '12 Mabini St., Quezon City', NULL, 'N',
     '0087-551', 'Lorna Santos', '09181110001', 'Wife', '12 Mabini St., Quezon City'),
    ('00100002', 'Reyes', 'Ana', 'Lopez', 'F', '1979-09-15 00:00:00.000', '44 Rizal Ave., Manila', NULL, 'N',
     NULL, 'Carlos Reyes', '09181110002', 'Husband', '44 Rizal Ave., Manila'),
    ('00100003', 'Garcia', 'Eduardo', 'Tan', 'M', '1970-01-20 00:00:00.000', '7 Luna St., Pasig', NULL, 'N',
     NULL, 'Grace Garcia', '09181110003', 'Daughter', '7 Luna St., Pasig'),
    ('00100004', 'Mendoza', 'Lilia', 'Ramos', 'F', '1985-06-30 00:00:00.000', '3 Bonifacio St., Marikina', NULL, 'N',
     NULL, 'Pedro Mendoza', '09181110004', 'Brother', '3 Bonifacio St., Marikina'),
    ('00100005', 'Villanueva', 'Ernesto', 'Sy', 'M', '1948-11-11 00:00:00.000', '1 Ayala Ave., Makati', 'OSCA-48-1111', 'N',
     NULL, 'Teresa Villanueva', '09181110005', 'Wife', '1 Ayala Ave., Makati'),
    ('00100006', 'Castro', 'Joel', 'Uy', 'M', '1990-03-03 00:00:00.000', '88 Aurora Blvd., San Juan', NULL, 'N',
     NULL, 'Maricel Castro', '09181110006', 'Mother', '88 Aurora Blvd., San Juan'),
    ('00100007', 'Navarro', 'Rosa', 'Lim', 'F', '1966-08-08 00:00:00.000', '5 Del Pilar St., Malabon', NULL, 'N',
     NULL, 'Andres Navarro', '09181110007', 'Son', '5 Del Pilar St., Malabon'),
    ('00100008', 'Miller', 'John', NULL, 'M', '1972-02-14 00:00:00.000', '20 Roxas Blvd., Pasay', NULL, 'Y',
     NULL, 'Susan Miller', '+1 555 0108', 'Wife', 'Portland, Oregon'),
    ('00100009', 'Aquino', 'Marites', 'Dizon', 'F', '1983-12-01 00:00:00.000', '9 Kalaw St., Manila', NULL, 'N',
     NULL, 'Ben Aquino', '09181110009', 'Husband', '9 Kalaw St., Manila'),
    ('00100010', 'Torres', 'Danilo', 'Vega', 'M', '1958-07-07 00:00:00.000', '15 Quezon Ave., Quezon City', 'OSCA-58-0707', 'N',
     NULL, 'Alma Torres', '09181110010', 'Wife', '15 Quezon Ave., Quezon City'),
    ('00100011', 'O''Connor', 'Brenda', 'Sison', 'F', '1975-05-05 00:00:00.000', '6 Taft Ave., Manila', NULL, 'N',
     NULL, 'Kevin O''Connor', '09181110011', 'Son', '6 Taft Ave., Manila'),
    ('00100012', 'Lim', 'Henry', 'Go', 'M', '1969-10-10 00:00:00.000', '30 Ongpin St., Binondo', NULL, 'N',
     NULL, 'Cynthia Lim', '09181110012', 'Wife', '30 Ongpin St., Binondo'),
    ('00100013', 'Pascual', 'Nora', 'Bello', 'F', '1992-04-04 00:00:00.000', '11 Shaw Blvd., Mandaluyong', NULL, 'N',
     NULL, 'Jun Pascual', '09181110013', 'Father', '11 Shaw Blvd., Mandaluyong');

-- Admissions. 2612003's account is closed; 2612004 is on cash basis (OkeyICU 0);
-- 2612002 is charged to an HMO; 2612005 is a VIP executive-package senior citizen.
INSERT INTO tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, AccountNum, AccountNumII, OPDIDNUM,
                       AttendingDr1, AttendingDr2, InvoiceNum) VALUES
    ('2612001', '00100001', DATEADD('day', -3, GETDATE()), NULL, NULL, 'ICU-01', '00100001', NULL, NULL, '101', '103', NULL),
    ('2612002', '00100002', DATEADD('day', -2, GETDATE()), NULL, NULL, 'ICU-02', 'C-MAXI', '00100002', NULL, '102', NULL, NULL),
    ('2612003', '00100003', DATEADD('day', -9, GETDATE()), DATEADD('day', -1, GETDATE()), DATEADD('hour', -20, GETDATE()),
     'ICU-03', '00100003', NULL, NULL, '103', NULL, 'INV-26-0415'),
    ('2612004', '00100004', DATEADD('day', -1, GETDATE()), NULL, NULL, 'ICU-04', '00100004', NULL, NULL, '104', NULL, NULL),
    ('2612005', '00100005', DATEADD('day', -4, GETDATE()), NULL, NULL, 'ICU-05', 'C-SMDC', '00100005', NULL, '103', '112', NULL),
    ('2612006', '00100006', DATEADD('hour', -6, GETDATE()), NULL, NULL, 'ICU-06', '00100006', NULL, NULL, '104', NULL, NULL),
    ('2612007', '00100007', DATEADD('day', -5, GETDATE()), NULL, NULL, 'ICU-07', '00100007', NULL, NULL, '105', NULL, NULL),
    ('2612008', '00100008', DATEADD('day', -6, GETDATE()), NULL, NULL, 'ICU-08', '00100008', NULL, NULL, '108', NULL, NULL),
    ('2612009', '00100009', DATEADD('day', -7, GETDATE()), NULL, NULL, 'ICU-09', 'C-PLDT', NULL, NULL, '109', NULL, NULL),
    ('2612010', '00100010', DATEADD('day', -2, GETDATE()), NULL, NULL, 'ICU-10', '00100010', NULL, NULL, '110', NULL, NULL),
    ('2612011', '00100011', DATEADD('day', -60, GETDATE()), NULL, NULL, 'ICU-11', '00100011', NULL, '2611201B', '107', NULL, NULL),
    ('2612012', '00100012', DATEADD('day', -8, GETDATE()), NULL, NULL, 'ICU-12', NULL, NULL, NULL, '111', NULL, NULL);

INSERT INTO tbPatient2 (IDNum, TransplantID, DialysisID, PackageID, VIP, OkeyICU, PatientsMed, PatientClass, CreditLine,
                        isSpecial, marrowby) VALUES
    ('2612001', '0', '0', NULL, 0, 1, 0, 'P', 100000, 0, '0'),
    ('2612002', '0', '0', NULL, 0, 1, 0, 'P', 100000, 0, '0'),
    ('2612003', '0', '0', NULL, 0, 1, 0, 'P', 80000, 0, '0'),
    ('2612004', NULL, NULL, NULL, 0, 0, 1, 'S', 10000, 0, '0'),
    ('2612005', '0', '0', 'EXP01', 1, 1, 0, 'P', 250000, 0, '0'),
    ('2612006', '1', '2', NULL, 0, 1, 0, 'P', 60000, 0, '0'),
    ('2612007', '0', '1', NULL, 0, 1, 0, 'S', 20000, 1, 'JC'),
    ('2612008', '0', '0', NULL, 0, 1, 0, 'P', 150000, 0, '0'),
    ('2612009', '0', '0', 'PKG-CABG', 0, 1, 0, 'P', 300000, 9, '1'),
    ('2612010', '0', '0', NULL, 0, 1, 0, 'P', 40000, 0, '0'),
    ('2612011', '0', '0', NULL, 0, 1, 0, 'P', 70000, 0, '0'),
    ('2612012', '0', '0', NULL, 0, NULL, 0, 'P', NULL, NULL, NULL);

-- Out-patient visits: 2612050B at the unit today, 2611201B the emergency-room visit 2612011 came from.
INSERT INTO tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, AccountNum, PackageID, ERNUM, RateType,
                          isSpecial, marrowby, AttendingDr1) VALUES
    ('2612050B', '00100013', DATEADD('hour', -3, GETDATE()), NULL, NULL, '00100013', 'PKG-DIAL', NULL, 'B', 0, '0', '104'),
    ('2611201B', '00100011', DATEADD('day', -60, GETDATE()), DATEADD('day', -60, GETDATE()), NULL, '00100011', NULL,
     'ER-26-7781', 'A', 0, '0', '107');

INSERT INTO tbPatientHistory (IDNum, Precautions, AdmDiagnosis, FinalDiagnosis) VALUES
    ('2612001', 'Fall precaution', 'Acute myocardial infarction', NULL),
    ('2612002', 'Contact isolation', 'Community-acquired pneumonia, high risk', 'Pneumonia, severe'),
    ('2612003', NULL, 'Upper GI bleeding', 'Bleeding peptic ulcer'),
    ('2612005', 'Aspiration precaution', 'Stroke, ischemic', NULL),
    ('2612006', 'Neutropenic precaution', 'Post kidney transplant sepsis', NULL),
    ('2612011', 'Airborne isolation', 'Pulmonary tuberculosis; respiratory failure', NULL);

INSERT INTO tbOutPatientHistory (IDNum, Precautions) VALUES
    ('2612050B', 'Bleeding precaution');

INSERT INTO tbER_Admitting_Communication (IDNum, OPDIDNum, RecordStatus) VALUES
    ('2612011', '2611201B', 'S');

INSERT INTO tbPatientPHIC (IDNum, PHICNumber, MemberType, Status) VALUES
    ('2612001', '01-025551234-7', 'Member', 'A'),
    ('2612005', '01-019876543-2', 'Senior citizen', 'A'),
    ('2612006', '03-051112222-1', 'Dependent', 'A'),
    ('2612007', '12-000333444-5', 'Indigent', 'P'),
    ('2612011', '02-044455566-8', 'Member', 'A'),
    ('2612050B', '01-077788899-0', 'Member', 'A');

-- Two more admissions: a name with an apostrophe and one written with accents.
INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, Address, SeniorCitizenID, isInternational,
                      OldHospNum, ContactName, ContactTelNumber, ContactRelationship, ContactAddress) VALUES
    ('00100014', 'O''Brien', 'Sean', 'Mercado', 'M', '1955-03-17 00:00:00.000', '21 Kamias Rd., Quezon City', 'OSCA-55-0317',
     'N', NULL, 'Maeve O''Brien', '09181110014', 'Wife', '21 Kamias Rd., Quezon City'),
    ('00100015', 'Muñoz', 'José', 'Ibáñez', 'M', '1987-11-23 00:00:00.000', '4 Peñafrancia St., Naga', NULL, 'N',
     NULL, 'Ma. Concepción Muñoz', '09181110015', 'Sister', '4 Peñafrancia St., Naga');

INSERT INTO tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, AccountNum, AccountNumII, OPDIDNUM,
                       AttendingDr1, AttendingDr2, InvoiceNum) VALUES
    ('2612013', '00100014', DATEADD('hour', -30, GETDATE()), NULL, NULL, 'ICU-13', '00100014', NULL, NULL, '109', '101', NULL),
    ('2612014', '00100015', DATEADD('hour', -11, GETDATE()), NULL, NULL, 'ICU-14', '00100015', NULL, NULL, '105', NULL, NULL);

INSERT INTO tbPatient2 (IDNum, TransplantID, DialysisID, PackageID, VIP, OkeyICU, PatientsMed, PatientClass, CreditLine,
                        isSpecial, marrowby) VALUES
    ('2612013', '0', '0', NULL, 0, 1, 0, 'P', 90000, 0, '0'),
    ('2612014', '0', '0', NULL, 0, 1, 0, 'S', 30000, 0, '0');

INSERT INTO tbPatientHistory (IDNum, Precautions, AdmDiagnosis, FinalDiagnosis) VALUES
    ('2612013', NULL, 'Subarachnoid hemorrhage', NULL),
    ('2612014', 'Seizure precaution', 'Multiple injuries, motorcycle accident', NULL);

-- What the chart header shows: civil status, blood type, admitting doctor, how admitted, diet, chief complaint,
-- impression, height and weight.
UPDATE tbMaster SET CivilStatus = 'M', BloodType = 'O+';
UPDATE tbMaster SET CivilStatus = 'S', BloodType = 'A+' WHERE HospNum IN ('00100006', '00100013', '00100015');
UPDATE tbMaster SET CivilStatus = 'W', BloodType = 'B+' WHERE HospNum IN ('00100010', '00100007');
UPDATE tbMaster SET BloodType = 'AB-' WHERE HospNum = '00100008';

UPDATE tbPatient SET AdmittingDr = AttendingDr1, HowAdmitted = 'ER';
UPDATE tbPatient SET AdmittingDr = '106', HowAdmitted = 'DIR' WHERE IDNum IN ('2612005', '2612009');
UPDATE tbPatient SET HowAdmitted = 'TR' WHERE IDNum = '2612008';

UPDATE tbPatient2 SET DietID = 'D03';
UPDATE tbPatient2 SET DietID = 'D02' WHERE IDNum IN ('2612001', '2612010');
UPDATE tbPatient2 SET DietID = 'D05' WHERE IDNum IN ('2612005', '2612013');
UPDATE tbPatient2 SET DietID = 'D06' WHERE IDNum = '2612006';
UPDATE tbPatient2 SET DietID = NULL WHERE IDNum = '2612014';
-- 2612004 pays the laboratory and the pharmacy in cash; 2612012 has no credit anywhere yet.
UPDATE tbPatient2 SET OkeyLab = 0, OkeyPH = 0 WHERE IDNum = '2612004';
UPDATE tbPatient2 SET OkeyLab = 0, OkeyXray = 0, OkeyUltra = 0, OkeyCT = 0, OkeyPT = 0, OkeyRTS = 0, OkeyAU = 0,
                      OkeyNU = 0, OkeyHS = 0, OkeyPH = 0, OkeyCS = 0 WHERE IDNum = '2612012';

UPDATE tbPatientHistory SET ChiefComplaint = 'Chest pain', AdmittingImpression = 'STEMI, anterior wall', Height = '168',
                            Weight = '74' WHERE IDNum = '2612001';
UPDATE tbPatientHistory SET ChiefComplaint = 'Difficulty of breathing', AdmittingImpression = 'CAP-HR', Height = '155',
                            Weight = '58' WHERE IDNum = '2612002';
UPDATE tbPatientHistory SET ChiefComplaint = 'Sudden severe headache', AdmittingImpression = 'SAH, Hunt and Hess II',
                            Height = '175', Weight = '80' WHERE IDNum = '2612013';
UPDATE tbPatientHistory SET ChiefComplaint = 'Loss of consciousness after a road accident',
                            AdmittingImpression = 'Polytrauma', Height = '170', Weight = '66' WHERE IDNum = '2612014';

-- The out-patient dialysis visit is seen at the unit.
UPDATE tbOutPatient SET StationID = 'ICU' WHERE IDNum = '2612050B';

INSERT INTO tbMaster2 (HospNum, Philhealth) VALUES
    ('00100001', '1'), ('00100005', '1'), ('00100011', '1'), ('00100013', '0');

-- Admitting moved 2612010 from the ward into the unit; the unit has not confirmed it yet.
INSERT INTO tbRoom_Transfer_Communication (TransNum, IDNum, HospNum, OriginalRoomID, DestinationRoomID, TransferDate,
                                           RecordStatus) VALUES
    (4471, '2612010', '00100010', '201', 'ICU-10', DATEADD('hour', -2, GETDATE()), NULL),
    (4402, '2612007', '00100007', 'ICU-03', 'ICU-07', DATEADD('day', -4, GETDATE()), 'C');
