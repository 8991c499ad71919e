-- What the demo nurse finds waiting at sign-in: a panic value, a revoked request, a new patient, a patient cleared
-- for discharge whose deadline has passed, a discharge notice still to clear.

INSERT INTO tbNurseStationResults (IDNum, HospNum, StationID, DepartmentID, RequestNum, RefNum, ExamID, ExamName, Result,
                                   Unit, PanicRange, IsPanic, ResultDate, VerifiedDate, VerifiedBy, PrintedByStation,
                                   PrintedDate) VALUES
    ('2612001', '00100001', 'ICU', 'LB', 'RQ-26-000501', 'CS-0008812', 'ELEC', 'Serum potassium', '6.9', 'mmol/L',
     '< 2.8 or > 6.2', 1, DATEADD('hour', -2, GETDATE()), DATEADD('hour', -2, GETDATE()), 'MT Reyes', NULL, NULL),
    ('2612002', '00100002', 'ICU', 'LB', 'RQ-26-000470', 'CS-0008790', 'CBC1', 'Complete blood count', 'Normal', NULL,
     NULL, 0, DATEADD('hour', -26, GETDATE()), DATEADD('hour', -25, GETDATE()), 'MT Reyes', 'Y',
     DATEADD('hour', -24, GETDATE())),
    ('2612004', '00100004', 'ICU', 'XR', 'RQ-26-000495', 'CS-0008801', 'CXRP', 'Chest x-ray, portable',
     'No active infiltrates', NULL, NULL, 0, DATEADD('hour', -4, GETDATE()), DATEADD('hour', -3, GETDATE()),
     'Dr. Uy', NULL, NULL);

UPDATE tbNurseCommunicationFile SET RevokeRemarks = 'Duplicate request; sample already taken at the ER'
WHERE RequestNum = 'RQ-26-000470';

-- Every patient in a room is acknowledged except the one admitted this morning.
INSERT INTO tbNurseNewPatientAcknowledgement (IDNum, AcknowledgedBy, AcknowledgedDate) VALUES
    ('2612001', 'N1001', DATEADD('day', -3, GETDATE())), ('2612002', 'N1001', DATEADD('day', -2, GETDATE())),
    ('2612003', 'N1002', DATEADD('day', -9, GETDATE())), ('2612004', 'N1001', DATEADD('day', -1, GETDATE())),
    ('2612005', 'N1002', DATEADD('day', -4, GETDATE())), ('2612007', 'N1001', DATEADD('day', -5, GETDATE())),
    ('2612008', 'N1002', DATEADD('day', -6, GETDATE())), ('2612009', 'N1001', DATEADD('day', -7, GETDATE())),
    ('2612010', 'N1002', DATEADD('day', -2, GETDATE())), ('2612011', 'N1001', DATEADD('day', -60, GETDATE())),
    ('2612012', 'N1001', DATEADD('day', -8, GETDATE()));

-- Billing printed the processing sheet of 2612005; the unit cleared the patient, who was due out 25 minutes ago.
INSERT INTO tbNurseDischargeNotice (IDNum, RecordStatus, NoticeDate, StationID, UserID, ClearDate, ClearRemarks, GoodUpTo)
VALUES ('2612005', 'P', DATEADD('hour', -3, GETDATE()), 'ICU', 'N1002', DATEADD('hour', -2, GETDATE()),
        'Take-home medicines explained to the daughter', DATEADD('minute', -25, GETDATE()));
