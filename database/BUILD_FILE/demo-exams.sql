INSERT INTO tbCoLabExam (LabExamID, LabExamName, Stat, Isprocedure, Openquantity, MaxQty, Unrestricted) VALUES
    ('CBC1', 'Complete Blood Count', '', 0, 0, NULL, '1'),
    ('ELEC', 'Electrolytes (Na, K, Cl)', '', 0, 0, NULL, '1'),
    ('TROP', 'Troponin I', 'Y', 0, 0, NULL, '1'),
    ('ABG1', 'Arterial Blood Gas', 'Y', 0, 0, NULL, '1'),
    ('LIPD', 'Lipid Profile', 'N', 0, 0, NULL, '0'),
    ('FBS1', 'Fasting Blood Sugar', 'N', 0, 0, NULL, '1'),
    ('CREA', 'Creatinine', '', 0, 0, NULL, '1'),
    ('BUN1', 'Blood Urea Nitrogen', '', 0, 0, NULL, '1'),
    ('RENP', 'Renal Profile', '', 0, 0, NULL, '1'),
    ('BLDC', 'Blood Culture and Sensitivity', '', 1, 1, 3, '1'),
    ('URIN', 'Urinalysis', '', 0, 0, NULL, '1');

INSERT INTO tbCoLabSpecimen (Code, Description) VALUES
    ('BLD', 'Whole Blood'), ('SER', 'Serum'), ('ART', 'Arterial Blood'), ('URN', 'Urine'), ('PLS', 'Plasma');

INSERT INTO tbCoLabSpecimenExam (LabExamID, SpecimenCode) VALUES
    ('CBC1', 'BLD'), ('ABG1', 'ART'), ('URIN', 'URN'), ('ELEC', 'SER'), ('ELEC', 'PLS'), ('CREA', 'SER');

INSERT INTO tbCoLabProfileExam (ProfileID, ExamID) VALUES
    ('RENP', 'CREA'), ('RENP', 'BUN1'), ('RENP', 'ELEC');

INSERT INTO tbCoXrayExam (XrayExamID, XrayExamName, Isprocedure, Openquantity, MaxQty) VALUES
    ('CXRP', 'Chest X-ray PA', 0, 0, NULL),
    ('CXR1', 'Chest X-ray Portable', 0, 0, NULL),
    ('FLUO', 'Fluoroscopy', 1, 1, 4),
    ('SKUL', 'Skull Series', 1, 0, 2);

INSERT INTO tbCoUltraExam (UltraExamID, UltraExamName, Isprocedure, Openquantity, MaxQty) VALUES
    ('WABD', 'Whole Abdomen Ultrasound', 0, 0, NULL),
    ('KUB1', 'Kidneys and Bladder', 0, 0, NULL),
    ('DOPL', 'Doppler Study', 1, 1, 2);
