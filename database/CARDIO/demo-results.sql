-- The heart station's results as the nurses' results tab lists them.
UPDATE tbHrtLogBook SET TransDate = DATEADD('hour', -6, ExamDate), ResultDate = DATEADD('hour', 3, ExamDate),
    Cardiologist = 'Castillo, Miguel R., MD';
UPDATE tbHrtLogBook SET ExamName = '2D Echocardiography with Doppler', NurseForm = 'A' WHERE RequestNum = 'HS-26-0101';
UPDATE tbHrtLogBook SET ExamName = '12-Lead ECG', NurseForm = 'I' WHERE RequestNum = 'HS-26-0102';
UPDATE tbHrtLogBook SET ExamName = 'Treadmill Exercise Test' WHERE FormType = 'E';
UPDATE tbHrtLogBook SET ExamName = 'Dobutamine Stress Echocardiography', NurseForm = 'A' WHERE RequestNum = 'HS-26-0107';
UPDATE tbHrtLogBook SET ExamName = '24-Hour Holter Monitoring' WHERE FormType = 'G';
UPDATE tbHrtLogBook SET ExamName = 'Venous Duplex Scan, Lower Extremities', NurseForm = 'L' WHERE RequestNum = 'HS-26-0110';
UPDATE tbHrtLogBook SET ExamName = 'Arterial Duplex Scan, Lower Extremities', NurseForm = 'D' WHERE RequestNum = 'HS-26-0111';
UPDATE tbHrtLogBook SET ExamName = 'Carotid Duplex Scan', NurseForm = 'C' WHERE RequestNum = 'HS-26-0112';
UPDATE tbHrtLogBook SET ExamName = 'Stress Echocardiography' WHERE RequestNum = 'HS-26-0113';

-- A cardiac package of 2612001 (read as one request; its examinations print each on its own form), a tracing the
-- ECG machine read ("E"), and a spirometry the pulmonary technician read ("R").
INSERT INTO tbHrtLogBook (RequestNum, IDNum, FormType, ExamDate, ReaderCode, Sonographer, Indication, Findings,
                          Impression, ExamName, TransDate, ResultDate, NurseForm, PackageNum, Cardiologist) VALUES
    ('HS-26-0130', '2612001', NULL, DATEADD('hour', -20, GETDATE()), 'D145', NULL, 'Cardiac work-up', NULL, NULL,
     'Cardiac Package', DATEADD('hour', -26, GETDATE()), DATEADD('hour', -18, GETDATE()), NULL, NULL, 'Castillo, Miguel R., MD'),
    ('HS-26-0131', '2612001', 'A', DATEADD('hour', -20, GETDATE()), 'D145', 'Mila Reyes, RCS', 'Cardiac work-up',
     'Concentric left ventricular hypertrophy. Good systolic function.', 'Hypertensive heart disease, EF 61%.',
     '2D Echocardiography', DATEADD('hour', -26, GETDATE()), DATEADD('hour', -18, GETDATE()), 'A', 'HS-26-0130', 'Castillo, Miguel R., MD'),
    ('HS-26-0132', '2612001', 'K', DATEADD('hour', -20, GETDATE()), 'D145', 'Joy Tan, RCS', 'Cardiac work-up',
     'Intimal thickening of both carotid bulbs; no flow-limiting plaque.', 'No hemodynamically significant stenosis.',
     'Carotid Duplex Scan', DATEADD('hour', -26, GETDATE()), DATEADD('hour', -18, GETDATE()), 'C', 'HS-26-0130', 'Castillo, Miguel R., MD'),
    ('HS-26-0133', '2612001', 'G', DATEADD('hour', -20, GETDATE()), 'D145', NULL, 'Cardiac work-up',
     'Sinus rhythm throughout.', 'No significant arrhythmia.',
     'Ambulatory Blood Pressure Monitoring', DATEADD('hour', -26, GETDATE()), DATEADD('hour', -18, GETDATE()), 'Z', 'HS-26-0130', 'Castillo, Miguel R., MD'),
    ('HS-26-0120', '2612001', 'D', DATEADD('hour', -8, GETDATE()), 'E', NULL, 'Chest pain',
     'Sinus tachycardia. Evolving anterior ST changes.', 'Evolving anterior wall myocardial infarction.',
     '12-Lead ECG (bedside)', DATEADD('hour', -9, GETDATE()), DATEADD('hour', -7, GETDATE()), 'I', NULL, 'Castillo, Miguel R., MD'),
    ('HS-26-0121', '2612001', NULL, DATEADD('hour', -5, GETDATE()), 'R', NULL, 'Dyspnea', NULL, NULL,
     'Spirometry', DATEADD('hour', -6, GETDATE()), DATEADD('hour', -4, GETDATE()), 'N', NULL, 'Castillo, Miguel R., MD');

INSERT INTO tbHrtMeasurement (RequestNum, Seq, Heading, Measurement, Value, Unit, NormalRange) VALUES
    ('HS-26-0131', 1, 'Dimensions', 'Interventricular septum', '13', 'mm', '6 - 11'),
    ('HS-26-0131', 2, 'Dimensions', 'Posterior wall', '13', 'mm', '6 - 11'),
    ('HS-26-0131', 3, 'Function', 'Ejection fraction (Teichholz)', '61', '%', '55 - 75'),
    ('HS-26-0132', 1, 'Right', 'Peak systolic velocity, internal carotid', '74', 'cm/s', '< 125'),
    ('HS-26-0132', 2, 'Left', 'Peak systolic velocity, internal carotid', '81', 'cm/s', '< 125'),
    ('HS-26-0120', 1, 'Intervals', 'Heart rate', '112', 'bpm', '60 - 100'),
    ('HS-26-0120', 2, 'Intervals', 'QRS duration', '0.10', 's', '< 0.12');

INSERT INTO tbHrtECGReading (RequestNum, rhythm, atrial, ventric, pwave, pr_inter, qrs, st_seg, twave, qt_inter,
                             interpret, ExamTime, ResidentID, bp, WT) VALUES
    ('HS-26-0120', 'Sinus tachycardia', '112', '112', 'Normal', '0.16', '0.10', 'Elevated V1-V4', 'Inverted V2-V4',
     '0.36', 'Evolving anterior wall myocardial infarction', '08:40 AM', 'R-0451', '110/70', '72');

INSERT INTO tbHrtPulmoReading (RequestNum, Transtime, Height, Result) VALUES
    ('HS-26-0121', '10:20 AM', '168', 'FVC 2.41 L (62% predicted), FEV1/FVC 0.84: moderate restrictive pattern');

-- Arterial blood gases and a spirometry of 2612001.
INSERT INTO tbPulmoResult (RequestNum, IDNum, ExamName, TransDate, ResultDate, DoctorID, Interpretation, FormType,
                           Transtime, Height, Result) VALUES
    ('PU-26-5001', '2612001', 'Arterial Blood Gas', DATEADD('hour', -30, GETDATE()), DATEADD('hour', -29, GETDATE()), '103',
     'Partially compensated respiratory acidosis with hypoxemia.', 'A', NULL, NULL, NULL),
    ('PU-26-5002', '2612001', 'Spirometry', DATEADD('hour', -6, GETDATE()), DATEADD('hour', -4, GETDATE()), '103',
     'Moderate restrictive pattern.', 'S', '09:10 AM', '168', 'FVC 62% predicted');
INSERT INTO tbPulmoMeasurement (RequestNum, Seq, Measurement, Value, Unit, NormalRange) VALUES
    ('PU-26-5001', 1, 'pH', '7.31', NULL, '7.35 - 7.45'),
    ('PU-26-5001', 2, 'pCO2', '58', 'mmHg', '35 - 45'),
    ('PU-26-5001', 3, 'pO2', '62', 'mmHg', '80 - 100'),
    ('PU-26-5001', 4, 'HCO3', '28.6', 'mmol/L', '22 - 26'),
    ('PU-26-5001', 5, 'Base excess', '+2.1', 'mmol/L', '-2 - +2'),
    ('PU-26-5001', 6, 'O2 saturation', '89', '%', '95 - 100'),
    ('PU-26-5001', 7, 'FiO2', '40', '%', NULL);

-- The vascular laboratory's and the catheterisation laboratory's other forms, read for patients of the unit.
INSERT INTO tbHrtLogBook (RequestNum, IDNum, FormType, ExamDate, ReaderCode, Sonographer, Indication, Findings,
                          Impression, ExamName, TransDate, ResultDate, NurseForm, PackageNum, Cardiologist) VALUES
    ('HS-26-0140', '2612011', NULL, DATEADD('day', -9, GETDATE()), 'D161', 'Joy Tan, RCS', 'Pulsatile abdominal mass',
     'Fusiform dilatation of the infrarenal aorta with mural thrombus.', 'Infrarenal abdominal aortic aneurysm, 4.6 cm.',
     'Abdominal Aorta Duplex Scan', DATEADD('day', -10, GETDATE()), DATEADD('day', -9, GETDATE()), 'B', NULL, 'Castillo, Miguel R., MD'),
    ('HS-26-0141', '2612011', NULL, DATEADD('day', -8, GETDATE()), 'D161', 'Joy Tan, RCS', 'Resistant hypertension',
     'Turbulent flow at the origin of the left renal artery.', 'Left renal artery stenosis above 60%.',
     'Renal Artery Duplex Scan', DATEADD('day', -9, GETDATE()), DATEADD('day', -8, GETDATE()), 'G', NULL, 'Castillo, Miguel R., MD'),
    ('HS-26-0142', '2612005', NULL, DATEADD('day', -3, GETDATE()), 'D205', 'Joy Tan, RCS', 'Ischemic stroke',
     'Raised mean velocity in the left middle cerebral artery.', 'Focal left middle cerebral artery stenosis.',
     'Transcranial Doppler', DATEADD('day', -4, GETDATE()), DATEADD('day', -3, GETDATE()), 'H', NULL, 'Castillo, Miguel R., MD'),
    ('HS-26-0143', '2612001', NULL, DATEADD('day', -5, GETDATE()), 'D170', NULL, 'Post CABG, dyspnea',
     'Elevated filling pressures; cardiac index preserved.', 'Post-capillary pulmonary hypertension.',
     'Right Heart Catheterization', DATEADD('day', -6, GETDATE()), DATEADD('day', -5, GETDATE()), 'J', NULL, 'Castillo, Miguel R., MD');
INSERT INTO tbHrtMeasurement (RequestNum, Seq, Heading, Measurement, Value, Unit, NormalRange) VALUES
    ('HS-26-0140', 1, 'Diameters', 'Proximal aorta', '2.1', 'cm', '< 3.0'),
    ('HS-26-0140', 2, 'Diameters', 'Infrarenal aorta', '4.6', 'cm', '< 3.0'),
    ('HS-26-0141', 1, 'Left', 'Peak systolic velocity, renal artery', '245', 'cm/s', '< 180'),
    ('HS-26-0141', 2, 'Left', 'Renal to aortic ratio', '3.8', NULL, '< 3.5'),
    ('HS-26-0142', 1, 'Left', 'Mean velocity, middle cerebral artery', '142', 'cm/s', '< 80'),
    ('HS-26-0142', 2, 'Right', 'Mean velocity, middle cerebral artery', '58', 'cm/s', '< 80'),
    ('HS-26-0143', 1, 'Pressures', 'Right atrial mean', '12', 'mmHg', '2 - 6'),
    ('HS-26-0143', 2, 'Pressures', 'Pulmonary artery systolic / diastolic / mean', '52 / 24 / 34', 'mmHg', '15-30 / 4-12 / < 20'),
    ('HS-26-0143', 3, 'Pressures', 'Pulmonary capillary wedge', '22', 'mmHg', '6 - 12'),
    ('HS-26-0143', 4, 'Flow', 'Cardiac index', '2.6', 'L/min/m2', '2.5 - 4.0');
