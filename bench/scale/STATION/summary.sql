-- The clinical summary's stay 3123459: thirty days of medicines issued by the pharmacy (400 shown, 20 more revoked)
-- and the nurses' admitting profile.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 420)
INSERT INTO tbNurseLogBook (IDNum, RequestNum, RevenueID, ItemID, Quantity, Amount, RecordStatus, StationID, UserID,
                            TransDate, HospNum, PatientType, Description, Remarks)
SELECT '3123459', printf('SM-%06d', i), 'PH', printf('ITM%05d', 1 + i * 37 % 10000), 1 + i % 4, 25 * (1 + i % 4),
       CASE WHEN i % 21 = 0 THEN 'R' ELSE '' END, 'ICU', 'N1001',
       strftime('%Y-%m-%d %H:%M:%S.000', '2019-01-01', '+' || (123459 * 11 + i * 102) || ' minutes'), 'B0123459', 'I',
       NULL, CASE i % 4 WHEN 0 THEN '500 mg every 8 hours' WHEN 1 THEN '1 tab once a day' WHEN 2 THEN '2 g IV every 6 hours'
                  ELSE '10 mL as needed' END
FROM n;

INSERT INTO tbNurseProfile (Hospnum, IDNum, PH1, PH2, FH1, FH2, PSH1, BriefHistory, PEskin, PEheadneck, PEthorax,
                            PEabdomen, PEextremeties, PElympnodes, PEgenitalia, PErectal, PEneurological, PEOthers,
                            Others, TransDate, UserID)
VALUES ('B0123459', '3123459', '1', '3', '2', '4', '1', 'Fever and cough for five days.', 'Warm, dry',
        'No neck vein distention', 'Crackles, both bases', 'Soft, non-tender', 'No edema', 'Not palpable', 'Normal',
        'Deferred', 'Awake, oriented', 'None', 'Hypertension in the mother', strftime('%Y-%m-%d %H:%M:%S.000', '2019-01-01', '+' || (123459 * 11 + 120) || ' minutes'),
        'N1001');
