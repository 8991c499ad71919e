-- The clinical summary's stay: admission 3123459 kept thirty days, with the patient's personal data, allergies and
-- the admission's brief history and physical examination.
UPDATE tbPatient SET DcrDate = strftime('%Y-%m-%d %H:%M:%S.000', AdmDate, '+30 days'),
                     BillingDate = strftime('%Y-%m-%d %H:%M:%S.000', AdmDate, '+31 days')
WHERE IDNum = '3123459';
UPDATE tbMaster SET BirthPlace = 'Iloilo City', SpouseName = 'Maria Last459', FatherName = 'Jose Last459',
                    MotherName = 'Carmen Last459'
WHERE HospNum = 'B0123459';
UPDATE tbPatientHistory SET BriefHistory = 'Fever and productive cough for five days, difficulty of breathing on the day of admission.',
                            PhysicalExamination = 'Coarse crackles over both lower lung fields.'
WHERE IDNum = '3123459';
INSERT INTO tbMasterAllergies (Hospnum, AllergyID1, AllergyID2, AllergyID3, Others)
VALUES ('B0123459', 'F3', 'M1', 'O2', 'Latex');
