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

INSERT INTO tbCoLabSpecimen (SpecimenID, Specimen) VALUES
    ('BLD', 'Whole Blood'), ('SER', 'Serum'), ('ART', 'Arterial Blood'), ('URN', 'Urine'), ('PLS', 'Plasma');

INSERT INTO tbCoLabSpecimenExam (LabExamID, SpecimenID) VALUES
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

-- The catalogues the chart lists: sections of the laboratory, the exams that are not common (ordered through the
-- search), retired exams, and what cash-basis patients may still order.
UPDATE tbCoLabExam SET LabSectionID = CASE LabExamID
    WHEN 'CBC1' THEN 'HE' WHEN 'ELEC' THEN 'CC' WHEN 'TROP' THEN 'IS' WHEN 'ABG1' THEN 'BG' WHEN 'LIPD' THEN 'CC'
    WHEN 'FBS1' THEN 'CC' WHEN 'CREA' THEN 'CC' WHEN 'BUN1' THEN 'CC' WHEN 'RENP' THEN 'CC' WHEN 'BLDC' THEN 'MB'
    WHEN 'URIN' THEN 'CM' END;

INSERT INTO tbCoLabExam (LabExamID, LabExamName, Stat, Isprocedure, Openquantity, MaxQty, Unrestricted, Status, Common,
                         LabSectionID) VALUES
    ('PT1', 'Prothrombin Time', '', 0, 0, NULL, '1', 'A', 'Y', 'HE'),
    ('APTT', 'Activated Partial Thromboplastin Time', '', 0, 0, NULL, '1', 'A', 'Y', 'HE'),
    ('PLT', 'Platelet Count', '', 0, 0, NULL, '1', 'A', 'Y', 'HE'),
    ('SGPT', 'SGPT / ALT', '', 0, 0, NULL, '1', 'A', 'Y', 'CC'),
    ('SGOT', 'SGOT / AST', '', 0, 0, NULL, '1', 'A', 'Y', 'CC'),
    ('LIVP', 'Liver Function Profile', '', 0, 0, NULL, '1', 'A', 'Y', 'CC'),
    ('MG', 'Serum Magnesium', '', 0, 0, NULL, NULL, 'A', 'Y', 'CC'),
    ('LACT', 'Serum Lactate', 'Y', 0, 0, NULL, '1', 'A', 'Y', 'BG'),
    ('PCT', 'Procalcitonin', '', 0, 0, NULL, '0', 'A', 'Y', 'IS'),
    ('GRST', 'Gram Stain', '', 0, 0, NULL, '1', 'A', 'Y', 'MB'),
    ('TYPX', 'Blood Typing and Crossmatching', 'Y', 0, 0, NULL, '1', 'A', 'Y', 'BB'),
    ('HBA1', 'Glycosylated Hemoglobin (HbA1c)', '', 0, 0, NULL, '1', 'A', 'N', 'CC'),
    ('ESR', 'Erythrocyte Sedimentation Rate', '', 0, 0, NULL, '1', 'I', 'Y', 'HE');

INSERT INTO tbCoLabSpecimenExam (LabExamID, SpecimenID) VALUES
    ('PT1', 'PLS'), ('APTT', 'PLS'), ('PLT', 'BLD'), ('SGPT', 'SER'), ('SGOT', 'SER'), ('LIVP', 'SER'), ('MG', 'SER'),
    ('LACT', 'ART'), ('LACT', 'PLS'), ('PCT', 'SER'), ('TYPX', 'BLD'), ('BUN1', 'SER'), ('RENP', 'SER'),
    ('FBS1', 'PLS'), ('LIPD', 'SER'), ('BLDC', 'BLD');

INSERT INTO tbCoLabProfileExam (ProfileID, ExamID) VALUES
    ('LIVP', 'SGPT'), ('LIVP', 'SGOT');

UPDATE tbCoXrayExam SET Unrestricted = CASE WHEN XrayExamID IN ('CXRP', 'CXR1') THEN '1' ELSE '0' END,
    RateG = CASE XrayExamID WHEN 'CXRP' THEN 560 WHEN 'CXR1' THEN 880 WHEN 'FLUO' THEN 2400 ELSE 1300 END;
INSERT INTO tbCoXrayExam (XrayExamID, XrayExamName, Isprocedure, Openquantity, MaxQty, Unrestricted, Status, Common,
                          RateG) VALUES
    ('ABD1', 'Abdomen Supine and Upright', 0, 0, NULL, '1', 'A', 'Y', 900),
    ('PELV', 'Pelvis AP', 0, 0, NULL, '1', 'A', 'Y', 700),
    ('CSPN', 'Cervical Spine AP/Lateral', 0, 0, NULL, NULL, 'A', 'Y', 950),
    ('BABY', 'Babygram', 0, 0, NULL, '1', 'A', 'N', 600),
    ('MAMO', 'Mammography', 0, 0, NULL, '1', 'I', 'Y', 1800);

UPDATE tbCoUltraExam SET Unrestricted = '1',
    RateG = CASE UltraExamID WHEN 'WABD' THEN 2600 WHEN 'KUB1' THEN 1700 ELSE 3200 END;
INSERT INTO tbCoUltraExam (UltraExamID, UltraExamName, Isprocedure, Openquantity, MaxQty, Unrestricted, Status, Common,
                           RateG) VALUES
    ('HBT', 'Hepatobiliary Tree', 0, 0, NULL, '1', 'A', 'Y', 1900),
    ('PELU', 'Pelvic Ultrasound', 0, 0, NULL, '0', 'A', 'Y', 1500),
    ('THYR', 'Thyroid Ultrasound', 0, 0, NULL, '1', 'A', 'N', 1600),
    ('DVTL', 'Venous Duplex Lower Extremity', 0, 0, NULL, '1', 'A', 'Y', 3400);

INSERT INTO tbCoDepartmentExam (DepartmentID, ExamID, ExamName, Status) VALUES
    ('PT', 'CPT1', 'Chest Physiotherapy', 'A'), ('PT', 'ROMX', 'Range of Motion Exercises', 'A'),
    ('PT', 'EMS1', 'Electrical Muscle Stimulation', 'I'),
    ('CT', 'CTHP', 'CT Scan Head Plain', 'A'), ('CT', 'CTCA', 'CT Scan Chest with Contrast', 'A'),
    ('CT', 'CTAB', 'CT Scan Whole Abdomen', 'A'),
    ('PA', 'NEB1', 'Nebulization', 'A'), ('PA', 'PFT1', 'Pulmonary Function Test', 'A'),
    ('PA', 'ABGS', 'Arterial Puncture for ABG', 'A'),
    ('AU', 'PTA1', 'Pure Tone Audiometry', 'A'), ('AU', 'BAER', 'Brainstem Auditory Evoked Response', 'A'),
    ('HS', 'ECG1', '12-Lead ECG', 'A'), ('HS', '2DEC', '2D Echo with Doppler', 'A'), ('HS', 'HOLT', 'Holter Monitoring', 'A'),
    ('NU', 'BSCN', 'Bone Scan', 'A'), ('NU', 'THSC', 'Thyroid Scan', 'A'),
    ('NE', 'EEG1', 'Electroencephalogram', 'A'), ('NE', 'EMG1', 'Electromyography', 'A'),
    ('NE', 'NCV1', 'Nerve Conduction Velocity', 'A');

INSERT INTO tbCoOtherExamDepartment (RevenueID, ItemName) VALUES
    ('CT', 'CT Scan'), ('PT', 'Rehabilitation Medicine'), ('PA', 'Pulmonary / Respiratory Therapy'),
    ('AU', 'Audiometry'), ('HS', 'Heart Station'), ('NU', 'Nuclear Medicine'), ('NE', 'Neurology');

-- Prices of the catalogue exams that the rate master does not hold yet (PELU has none: it is priced by request).
INSERT INTO tbCoOtherRevenue (OtherSectionID, OtherRevenueID, Description, RateA, RateB, RateC, RateD, RateE, RateF, RateG,
                              RateH, ICURate, HMORate, HMOICURate) VALUES
    ('LB', 'LIPD', 'Lipid Profile', 900, 950, 1000, 1100, 1200, 750, 980, 850, 1150, 850, 1050),
    ('LB', 'FBS1', 'Fasting Blood Sugar', 150, 160, 170, 185, 200, 120, 165, 140, 190, 140, 180),
    ('LB', 'CREA', 'Creatinine', 200, 215, 230, 250, 270, 160, 220, 190, 260, 190, 240),
    ('LB', 'BUN1', 'Blood Urea Nitrogen', 200, 215, 230, 250, 270, 160, 220, 190, 260, 0, 240),
    ('LB', 'RENP', 'Renal Profile', 1200, 1300, 1400, 1500, 1650, 1000, 1350, 1150, 1600, 1150, 1500),
    ('LB', 'BLDC', 'Blood Culture and Sensitivity', 1500, 1600, 1700, 1850, 2000, 1250, 1650, 1450, 1950, 1450, 1800),
    ('LB', 'URIN', 'Urinalysis', 120, 130, 140, 150, 160, 100, 135, 115, 155, 115, 150),
    ('LB', 'PT1', 'Prothrombin Time', 450, 480, 510, 550, 600, 380, 490, 430, 580, NULL, 540),
    ('LB', 'APTT', 'Activated Partial Thromboplastin Time', 500, 530, 560, 600, 650, 420, 545, 480, 630, NULL, 590),
    ('LB', 'PLT', 'Platelet Count', 180, 190, 200, 215, 230, 150, 195, 170, 225, 170, 210),
    ('LB', 'SGPT', 'SGPT / ALT', 250, 265, 280, 300, 320, 210, 275, 240, 315, 240, 295),
    ('LB', 'SGOT', 'SGOT / AST', 250, 265, 280, 300, 320, 210, 275, 240, 315, 240, 295),
    ('LB', 'LIVP', 'Liver Function Profile', 1400, 1500, 1600, 1750, 1900, 1150, 1550, 1350, 1850, 1350, 1700),
    ('LB', 'MG', 'Serum Magnesium', 350, 370, 390, 420, 450, 290, 380, 330, 440, 330, 410),
    ('LB', 'LACT', 'Serum Lactate', 600, 640, 680, 730, 790, 500, 660, 580, 770, 580, 720),
    ('LB', 'PCT', 'Procalcitonin', 2500, 2650, 2800, 3000, 3250, 2100, 2750, 2400, 3150, 2400, 2950),
    ('LB', 'GRST', 'Gram Stain', 300, 320, 340, 365, 390, 250, 330, 290, 380, 290, 360),
    ('LB', 'TYPX', 'Blood Typing and Crossmatching', 700, 740, 780, 840, 900, 580, 760, 670, 880, 670, 830),
    ('XR', 'FLUO', 'Fluoroscopy', 2000, 2150, 2300, 2500, 2700, 1700, 2200, 1900, 2650, 1900, 2450),
    ('XR', 'SKUL', 'Skull Series', 1100, 1180, 1260, 1350, 1450, 920, 1200, 1050, 1420, 1050, 1330),
    ('XR', 'ABD1', 'Abdomen Supine and Upright', 750, 800, 850, 920, 990, 630, 820, 720, 970, 720, 900),
    ('XR', 'PELV', 'Pelvis AP', 600, 640, 680, 730, 790, 500, 660, 570, 770, 570, 720),
    ('XR', 'CSPN', 'Cervical Spine AP/Lateral', 800, 850, 900, 970, 1040, 670, 870, 760, 1020, 760, 950),
    ('US', 'WABD', 'Whole Abdomen Ultrasound', 2200, 2400, 2600, 2850, 3100, 1850, 2500, 2100, 3000, 2100, 2800),
    ('US', 'KUB1', 'Kidneys and Bladder', 1400, 1500, 1600, 1750, 1900, 1150, 1550, 1350, 1850, 1350, 1700),
    ('US', 'DOPL', 'Doppler Study', 2800, 3000, 3200, 3450, 3700, 2350, 3100, 2700, 3600, 2700, 3400),
    ('US', 'HBT', 'Hepatobiliary Tree', 1600, 1700, 1800, 1950, 2100, 1350, 1750, 1550, 2050, 1550, 1900),
    ('US', 'DVTL', 'Venous Duplex Lower Extremity', 3000, 3200, 3400, 3650, 3900, 2500, 3300, 2900, 3800, 2900, 3600);

-- Exams the rate master bills under a short name of its own: typed by the first letters of their catalogue names
-- they are found among the exams, not among the department's services (the bedside film with the portable machine).
INSERT INTO tbCoXrayExam (XrayExamID, XrayExamName, Isprocedure, Openquantity, MaxQty, Unrestricted, Status, Common,
                          RateG) VALUES
    ('PCXB', 'Bedside Chest AP (Portable)', 0, 0, NULL, '1', 'A', 'N', 980);
INSERT INTO tbCoLabExam (LabExamID, LabExamName, Stat, Isprocedure, Openquantity, MaxQty, Unrestricted, Status, Common,
                         LabSectionID) VALUES
    ('GGT1', 'Gamma-Glutamyl Transferase', '', 0, 0, NULL, '1', 'A', 'N', 'CC');
INSERT INTO tbCoLabSpecimenExam (LabExamID, SpecimenID) VALUES ('GGT1', 'SER');
INSERT INTO tbCoOtherRevenue (OtherSectionID, OtherRevenueID, Description, RateA, RateB, RateC, RateD, RateE, RateF, RateG,
                              RateH, ICURate, HMORate, HMOICURate) VALUES
    ('XR', 'PCXB', 'Chest AP, ward film', 700, 760, 820, 890, 960, 600, 800, 680, 940, 680, 880),
    ('LB', 'GGT1', 'GGT', 480, 520, 560, 610, 660, 400, 540, 460, 640, 460, 600);
