-- Personal data of the clinical summary, a profile's allergies and admission history, and the emergency visit's
-- complaint and diagnosis.
UPDATE tbMaster SET BirthPlace = 'Quezon City', Nationality = 'Filipino', Religion = 'Roman Catholic',
    SpouseName = 'Rogelio Santos', FatherName = 'Andres Cruz', MotherName = 'Luisa Cruz'
WHERE HospNum = '00100001';
UPDATE tbMaster SET BirthPlace = 'Manila', Nationality = 'Filipino', Religion = 'Roman Catholic',
    SpouseName = 'Dennis O''Connor', FatherName = 'Pedro Sison', MotherName = 'Carmen Sison'
WHERE HospNum = '00100011';

INSERT INTO tbMasterAllergies (Hospnum, AllergyID1, AllergyID2, AllergyID3, AllergyID4, AllergyID5, Others) VALUES
    ('00100011', 'M1', 'O2', NULL, NULL, NULL, 'Latex');

UPDATE tbPatientHistory SET ChiefComplaint = 'Fever and cough for two weeks, difficulty of breathing',
    BriefHistory = 'Two weeks of productive cough, night sweats and weight loss; intubated at the emergency room.',
    PhysicalExamination = 'Coarse crackles over both upper lung fields.'
WHERE IDNum = '2612011';

INSERT INTO tbOutPatientHistory (IDNum, Precautions, ChiefComplaint, Diagnosis) VALUES
    ('2611201B', NULL, 'Difficulty of breathing', 'Pulmonary tuberculosis, acute respiratory failure');
