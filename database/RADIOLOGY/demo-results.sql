-- The department's readers and what they released for the unit's patients this week: chest films of the
-- myocardial infarction in ICU-01 (the latest read in the radiologist's rich-text editor), an abdominal ultrasound
-- and a head CT; a pelvic ultrasound, a chest film and a breast ultrasound of Reyes, Ana; a chest CT and a brain
-- MRI of Villanueva, Ernesto; the portable film of Castro, Joel; a lumbar MRI and a chest film read by Dr. D'Souza.
INSERT INTO tbRadiologist (RadCode, Lastname, Firstname, Middlename, Title) VALUES
    ('R01', 'Villareal', 'Jose', 'Manalo', 'MD, FPCR'),
    ('R02', 'De Leon', 'Carmela', 'Sison', 'MD, DPBR'),
    ('R03', 'D''Souza', 'Anthony', 'Reyes', 'MD, FPCR'),
    ('R04', 'Navarro', 'Liza', NULL, 'MD, DPBR');

INSERT INTO tbXRResult (RequestNum, IDNum, ExamName, TransDate, ResultDate, RadCode, RadCode2,
                        RadCode3, RadCode4, XrayNum, ControlNum, TelNum, Remarks, Interpretation) VALUES
    ('XR-26-1001', '2612001', 'Chest X-ray Portable', DATEADD('hour', -70, GETDATE()),
     DATEADD('hour', -66, GETDATE()), 'R01', NULL, NULL, NULL, 'F-26-30411', 'C-0088101', '09181110001', NULL,
     'Portable AP chest. The heart is mildly enlarged. Pulmonary vascular markings are within normal limits. ' ||
     'Both costophrenic angles are sharp. IMPRESSION: Mild cardiomegaly.'),
    ('XR-26-1002', '2612001', 'Chest X-ray Portable', DATEADD('hour', -22, GETDATE()),
     DATEADD('hour', -19, GETDATE()), 'R01', 'R02', NULL, NULL, 'F-26-30577', 'C-0088240', '09181110001',
     'Compared with the film of three days ago',
     '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss Arial;}}{\colortbl ;\red0\green0\blue128;}' ||
     '\viewkind4\uc1\pard\f0\fs20{\b FINDINGS:}\par ' ||
     'The heart remains enlarged, cardiothoracic ratio 0.58. There is new \i haziness\i0  of both lower lung ' ||
     'fields with blunting of the right costophrenic angle.\par The endotracheal tube tip lies 4 cm above the carina.' ||
     '\par\par{\cf1\b IMPRESSION:}\par Cardiomegaly with \ul bilateral pleural effusion\ulnone , right more than left.' ||
     '\par Patient''s tube in good position.\par}'),
    ('XR-26-1003', '2612002', 'Chest X-ray PA', DATEADD('hour', -40, GETDATE()),
     DATEADD('hour', -36, GETDATE()), 'R02', NULL, NULL, NULL, 'F-26-30490', 'C-0088177', '09181110002', NULL,
     'No active lung infiltrates. Heart is not enlarged. IMPRESSION: Normal chest.'),
    ('XR-26-1004', '2612006', 'Chest X-ray Portable', DATEADD('hour', -48, GETDATE()),
     DATEADD('hour', -44, GETDATE()), 'R02', NULL, NULL, NULL, 'F-26-30452', 'C-0088150', NULL, NULL,
     'Right perihilar infiltrates. The central venous catheter tip is at the cavoatrial junction. ' ||
     'IMPRESSION: Pneumonia, right.'),
    ('XR-26-1005', '2612009', 'Chest X-ray PA', DATEADD('hour', -100, GETDATE()),
     DATEADD('hour', -97, GETDATE()), 'R03', NULL, NULL, NULL, 'F-26-30288', 'C-0088011', NULL, NULL,
     'Clear lungs. The patient''s heart size is normal.');

INSERT INTO tbUlResult (RequestNum, IDNum, ExamName, TransDate, ResultDate, RadCode, RadCode2,
                        RadCode3, RadCode4, XrayNum, ControlNum, TelNum, Remarks, Interpretation) VALUES
    ('US-26-2001', '2612001', 'Whole Abdomen Ultrasound', DATEADD('hour', -60, GETDATE()),
     DATEADD('hour', -57, GETDATE()), 'R04', NULL, NULL, NULL, 'U-26-1180', 'C-0088120', '09181110001', NULL,
     'The liver, gallbladder, pancreas, spleen and both kidneys are unremarkable. No ascites.'),
    ('US-26-2002', '2612002', 'Pelvic Ultrasound', DATEADD('hour', -30, GETDATE()),
     DATEADD('hour', -28, GETDATE()), 'R04', NULL, NULL, NULL, 'U-26-1201', 'C-0088199', '09181110002', NULL,
     'Anteverted uterus of normal size. Both ovaries are normal. No adnexal mass.');

INSERT INTO tbCTResult (RequestNum, IDNum, ExamName, TransDate, ResultDate, RadCode, RadCode2,
                        RadCode3, RadCode4, XrayNum, ControlNum, TelNum, Remarks, Interpretation) VALUES
    ('CT-26-3001', '2612001', 'CT Scan Head Plain', DATEADD('hour', -50, GETDATE()),
     DATEADD('hour', -48, GETDATE()), 'R01', NULL, NULL, NULL, 'CT-26-0731', 'C-0088140', '09181110001', NULL,
     'No intracranial hemorrhage. No mass effect or midline shift. IMPRESSION: Normal plain head CT.'),
    ('CT-26-3002', '2612005', 'CT Scan Chest with Contrast', DATEADD('hour', -80, GETDATE()),
     DATEADD('hour', -77, GETDATE()), 'R02', 'R01', 'R03', NULL, 'CT-26-0715', 'C-0088052', NULL, 'Contrast given',
     'Segmental filling defects in the right lower lobe arteries. IMPRESSION: Pulmonary embolism, right.');

INSERT INTO tbMRIResult (RequestNum, IDNum, HospNum, ExamID, ExamName, TransDate, ResultDate, RadCode, RadCode2,
                         RadCode3, RadCode4, XrayNum, ControlNum, TelNum, Remarks, Encoder, Interpretation) VALUES
    ('MR-26-4001', '2612005', '00100005', 'MRIB', 'MRI Brain Plain', DATEADD('hour', -75, GETDATE()),
     DATEADD('hour', -70, GETDATE()), 'R01', 'R02', NULL, NULL, 'MR-26-0210', 'C-0088061', NULL, NULL, 'RT Ramos',
     'Small acute infarct of the left corona radiata on diffusion images. No hemorrhage. ' ||
     'IMPRESSION: Acute lacunar infarct, left.'),
    ('MR-26-4002', '2612009', '00100009', 'MRIL', 'MRI Lumbosacral Spine', DATEADD('hour', -90, GETDATE()),
     DATEADD('hour', -86, GETDATE()), 'R03', NULL, NULL, NULL, 'MR-26-0204', 'C-0088033', NULL, NULL, 'RT Ramos',
     '{\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}}\f0\fs20 Disc protrusion at L4-L5 indenting the thecal sac.\par ' ||
     '\b IMPRESSION:\b0  L4-L5 disc protrusion; the patient''s canal is not stenotic.\par}');

INSERT INTO tbOBULResult (RequestNum, IDNum, HospNum, ExamID, ExamName, TransDate, ResultDate, RadCode, RadCode2,
                          RadCode3, RadCode4, XrayNum, ControlNum, TelNum, Remarks, Encoder, Interpretation) VALUES
    ('WC-26-5001', '2612002', '00100002', 'BRUS', 'Breast Ultrasound, Both', DATEADD('hour', -26, GETDATE()),
     DATEADD('hour', -25, GETDATE()), 'R02', NULL, NULL, NULL, 'W-26-0088', 'C-0088205', '09181110002', NULL,
     'RT Santiago', 'A 0.8 cm simple cyst in the right breast at 10 o''clock. BI-RADS 2: benign finding.'),
    ('WC-26-5002', '2612002', '00100002', 'TVUS', 'Transvaginal Ultrasound', DATEADD('hour', -24, GETDATE()),
     DATEADD('hour', -23, GETDATE()), 'R04', NULL, NULL, NULL, 'W-26-0090', 'C-0088210', '09181110002', NULL,
     'RT Santiago', 'Endometrial thickness 6 mm. No adnexal mass.');
