-- A year of the heart station for the hospital: 100,000 read examinations spread over the admissions with their
-- measurements, and the long stay 3123457 with 50 of them (every tenth a package of two examinations).
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)
INSERT INTO tbHrtLogBook (RequestNum, IDNum, FormType, ExamDate, ReaderCode, Sonographer, Indication, Findings,
                          Impression, ExamName, TransDate, ResultDate, NurseForm, Cardiologist)
SELECT printf('HX-%08d', i), printf('%07d', 3000000 + (i * 7919) % 200000), 'A',
       strftime('%Y-%m-%d %H:%M:%S.000', 'now', 'localtime', '-' || (i * 211 % 525600) || ' minutes'), 'D145',
       'Mila Reyes, RCS', 'Chest pain', 'Normal chamber dimensions and wall motion.', 'Normal study.',
       '2D Echocardiography', strftime('%Y-%m-%d %H:%M:%S.000', 'now', 'localtime', '-' || (i * 211 % 525600 + 240) || ' minutes'),
       strftime('%Y-%m-%d %H:%M:%S.000', 'now', 'localtime', '-' || (i * 211 % 525600 - 120) || ' minutes'),
       substr('ACDIKL', 1 + i % 6, 1), 'Castillo, Miguel R., MD'
FROM n;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50)
INSERT INTO tbHrtLogBook (RequestNum, IDNum, FormType, ExamDate, ReaderCode, Indication, Findings, Impression, ExamName,
                          TransDate, ResultDate, NurseForm, Cardiologist)
SELECT printf('HL-%06d', i), '3123457', 'D',
       strftime('%Y-%m-%d %H:%M:%S.000', 'now', 'localtime', '-' || (i * 7) || ' days'), CASE WHEN i % 3 = 0 THEN 'E' ELSE 'D161' END,
       'Chest pain', 'Sinus rhythm.', 'Normal electrocardiogram.', CASE WHEN i % 10 = 0 THEN 'Cardiac Package' ELSE '12-Lead ECG' END,
       strftime('%Y-%m-%d %H:%M:%S.000', 'now', 'localtime', '-' || (i * 7) || ' days', '-2 hours'),
       strftime('%Y-%m-%d %H:%M:%S.000', 'now', 'localtime', '-' || (i * 7) || ' days', '+1 hours'),
       CASE WHEN i % 10 = 0 THEN NULL ELSE 'I' END, 'Castillo, Miguel R., MD'
FROM n;

WITH RECURSIVE m(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM m WHERE k < 8)
INSERT INTO tbHrtMeasurement (RequestNum, Seq, Heading, Measurement, Value, Unit, NormalRange)
SELECT h.RequestNum, m.k, CASE WHEN m.k <= 4 THEN 'Intervals' ELSE 'Axis and voltage' END, 'Measurement ' || m.k,
       printf('%d', 60 + m.k * 7), 'ms', '60 - 120'
FROM tbHrtLogBook h, m
WHERE h.RequestNum LIKE 'HL-%' OR h.RequestNum IN ('HX-00000001', 'HX-00000002');
