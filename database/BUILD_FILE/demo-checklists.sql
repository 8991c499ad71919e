-- The checklist departments' exams: cash-basis marks and special rates, and the rate-master prices of those the
-- master did not hold yet. Audiometry is not charged from the station.

INSERT INTO tbCoCTExam (CTExamID, CTExamName, Unrestricted, RateF, RateG) VALUES
    ('CTHP', 'CT Scan Head Plain', '1', 3750, 4950),
    ('CTCA', 'CT Scan Chest with Contrast', '0', 6350, 8150),
    ('CTAB', 'CT Scan Whole Abdomen', NULL, 7150, 9050);

INSERT INTO tbCoHSExam (HSExamID, HSExamName, Unrestricted, RateF) VALUES
    ('ECG1', '12-Lead ECG', '1', 310),
    ('2DEC', '2D Echo with Doppler', '0', 2850),
    ('HOLT', 'Holter Monitoring', '1', 2150);

INSERT INTO tbCoNucExam (NucExamID, NucExamName, Unrestricted, RateF) VALUES
    ('BSCN', 'Bone Scan', '0', 5150),
    ('THSC', 'Thyroid Scan', '1', 3050);

INSERT INTO tbCoPTExam (PTExamID, PTExamName, Unrestricted, RateF) VALUES
    ('CPT1', 'Chest Physiotherapy', '1', 290),
    ('ROMX', 'Range of Motion Exercises', '0', 270),
    ('EMS1', 'Electrical Muscle Stimulation', '1', 340);

INSERT INTO tbCoRTSExam (RTSExamID, RTSExamName, Unrestricted, RateF) VALUES
    ('NEB1', 'Nebulization', '1', 175),
    ('PFT1', 'Pulmonary Function Test', '', 1280),
    ('ABGS', 'Arterial Puncture for ABG', '0', 410);

INSERT INTO tbCoOtherRevenue (OtherSectionID, OtherRevenueID, Description, RateA, RateB, RateC, RateD, RateE, RateF, RateG,
                              RateH, ICURate, HMORate, HMOICURate) VALUES
    ('CT', 'CTCA', 'CT Scan Chest with Contrast', 7500, 8000, 8600, 9300, 10000, 6400, 8200, 7000, 9800, 7000, 9200),
    ('CT', 'CTAB', 'CT Scan Whole Abdomen', 8500, 9100, 9700, 10400, 11200, 7200, 9100, 7900, 11000, 7900, 10300),
    ('HS', 'HOLT', 'Holter Monitoring', 2600, 2800, 3000, 3250, 3500, 2200, 2900, 2450, 3400, 2450, 3200),
    ('NU', 'BSCN', 'Bone Scan', 6000, 6400, 6800, 7300, 7800, 5200, 6600, 5700, 7600, NULL, 7100),
    ('NU', 'THSC', 'Thyroid Scan', 3600, 3850, 4100, 4400, 4700, 3100, 3950, 3400, 4600, 3400, 4300),
    ('PT', 'CPT1', 'Chest Physiotherapy', 350, 370, 400, 430, 460, 300, 390, 330, 450, 330, 420),
    ('PT', 'ROMX', 'Range of Motion Exercises', 330, 350, 375, 400, 430, 280, 365, 310, 420, 310, 395),
    ('PA', 'NEB1', 'Nebulization', 200, 215, 230, 250, 270, 180, 225, 190, 260, 190, 245),
    ('PA', 'PFT1', 'Pulmonary Function Test', 1500, 1600, 1700, 1850, 2000, 1300, 1650, 1450, 1950, 1450, 1800),
    ('PA', 'ABGS', 'Arterial Puncture for ABG', 500, 530, 560, 600, 650, 420, 545, 480, 630, 480, 590),
    ('NE', 'EEG1', 'Electroencephalogram', 2400, 2550, 2700, 2900, 3100, 2050, 2650, 2300, 3050, 2300, 2850),
    ('NE', 'EMG1', 'Electromyography', 3000, 3200, 3400, 3650, 3900, 2550, 3300, 2850, 3800, 2850, 3600),
    ('NE', 'NCV1', 'Nerve Conduction Velocity', 2800, 3000, 3150, 3400, 3650, 2400, 3100, 2650, 3550, 2650, 3350);
