-- Patients who went home from the unit in the summer and may still receive late charges: Mercado's account is
-- billed (no invoice yet), Pascual's is not billed and billing put her pharmacy charges on cash basis; Mercado's
-- wife came through the out-patient department yesterday. Dizon (2610101) was invoiced and is refused.
INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, Address, SeniorCitizenID, isInternational,
                      OldHospNum, ContactName, ContactTelNumber, ContactRelationship, ContactAddress, BloodType) VALUES
    ('00100041', 'Mercado', 'Ernesto', 'Lualhati', 'M', '1956-04-11 00:00:00.000', '9 Maginhawa St., Quezon City',
     'OSCA-56-0411', 'N', NULL, 'Lilia Mercado', '09181110041', 'Wife', '9 Maginhawa St., Quezon City', 'O+'),
    ('00100042', 'Pascual', 'Teresa', 'Aquino', 'F', '1970-10-23 00:00:00.000', '15 Scout Tuason St., Quezon City',
     NULL, 'N', NULL, 'Jun Pascual', '09181110042', 'Son', '15 Scout Tuason St., Quezon City', 'A+'),
    ('00100043', 'Mercado', 'Lilia', 'Santos', 'F', '1959-07-02 00:00:00.000', '9 Maginhawa St., Quezon City',
     NULL, 'N', NULL, 'Ernesto Mercado', '09181110041', 'Husband', '9 Maginhawa St., Quezon City', 'B+');

INSERT INTO tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, AccountNum, AccountNumII, OPDIDNUM,
                       AttendingDr1, AttendingDr2, InvoiceNum, AdmittingDr) VALUES
    ('2608141', '00100041', DATEADD('day', -120, GETDATE()), DATEADD('day', -112, GETDATE()), DATEADD('day', -110, GETDATE()),
     'ICU-06', '00100041', NULL, NULL, '101', '103', NULL, '101'),
    ('2609142', '00100042', DATEADD('day', -100, GETDATE()), DATEADD('day', -95, GETDATE()), NULL,
     'ICU-07', 'C-MAXI', '00100042', NULL, '102', NULL, NULL, '102');

INSERT INTO tbPatient2 (IDNum, TransplantID, DialysisID, PackageID, VIP, OkeyICU, PatientsMed, PatientClass, CreditLine,
                        isSpecial, marrowby, OkeyPH) VALUES
    ('2608141', '0', '0', NULL, 0, 1, 0, 'P', 80000, 0, '0', 1),
    ('2609142', '0', '0', NULL, 0, 1, 0, 'P', 60000, 0, '0', 0);

INSERT INTO tbPatientHistory (IDNum, Precautions, AdmDiagnosis, FinalDiagnosis) VALUES
    ('2608141', NULL, 'Acute exacerbation of COPD', 'COPD in acute exacerbation'),
    ('2609142', 'Fall precaution', 'Diabetic ketoacidosis', 'Diabetic ketoacidosis, resolved');

INSERT INTO tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, AccountNum, PackageID, ERNUM, RateType,
                          isSpecial, marrowby, AttendingDr1) VALUES
    ('2612143B', '00100043', DATEADD('hour', -30, GETDATE()), DATEADD('hour', -26, GETDATE()), NULL, '00100043', NULL,
     NULL, 'A', 0, '0', '104');

INSERT INTO tbPatientPHIC (IDNum, PHICNumber, MemberType, Status) VALUES
    ('2608141', '01-033322211-4', 'Senior citizen', 'A');

-- How the two ended, as the discharge window saved it.
UPDATE tbPatient SET ResultID = CASE IDNum WHEN '2609142' THEN '1' ELSE '2' END, DispositionID = '1'
WHERE IDNum IN ('2608141', '2609142');
