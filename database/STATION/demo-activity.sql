-- What Castro, Joel U. (2612006) has asked of the departments since his transplant sepsis was admitted: blood gas
-- and chest film done and released, a troponin withdrawn after a haemolysed draw, an abdominal ultrasound and an
-- ECG still waiting, and a laboratory assessment not yet paid.
INSERT INTO tbNurseCommunicationFile (RequestNum, IDNum, RevenueID, ItemID, StationID, RecordStatus, RequestDate,
                                      RequestBy, RevokeBy, RevokeDate, RevokeRemarks, ProcessBy, ProcessDate) VALUES
    ('RQ-26-AC0001', '2612006', 'LB', 'ABG1', 'ICU', 'X', DATEADD('hour', -50, GETDATE()), 'N1002', NULL, NULL,
     NULL, 'LAB01', DATEADD('hour', -49, GETDATE())),
    ('RQ-26-AC0002', '2612006', 'XR', 'CXR1', 'ICU', 'X', DATEADD('hour', -48, GETDATE()), 'N1001', NULL, NULL,
     NULL, 'XRAY01', DATEADD('hour', -47, GETDATE())),
    ('RQ-26-AC0003', '2612006', 'LB', 'TROP', 'ICU', 'R', DATEADD('hour', -30, GETDATE()), 'N1001', 'HN2001',
     DATEADD('hour', -29, GETDATE()), 'SAMPLE HEMOLYZED, REDRAWN WITH THE MORNING LABS', NULL, NULL),
    ('RQ-26-AC0004', '2612006', 'US', 'WABD', 'ICU', 'P', DATEADD('hour', -2, GETDATE()), 'N1001', NULL, NULL, NULL,
     NULL, NULL),
    ('RQ-26-AC0005', '2612006', 'HS', 'ECG1', 'ICU', '', DATEADD('hour', -1, GETDATE()), 'N1002', NULL, NULL, NULL,
     NULL, NULL);

-- The log-book rows of the requests still with the unit; the processed exams' rows are left out of this demo so
-- that the month's income figures stay as they are.
INSERT INTO tbNurseLogBook (IDNum, RequestNum, RevenueID, ItemID, Quantity, Amount, RecordStatus, StationID, UserID,
                            TransDate, HospNum, PatientType, Description, Remarks) VALUES
    ('2612006', 'RQ-26-AC0003', 'LB', 'TROP', 1, 1850, 'R', 'ICU', 'N1001', DATEADD('hour', -30, GETDATE()),
     '00100006', 'I', 'Troponin I', 'CHEST PAIN AT 2 AM'),
    ('2612006', 'RQ-26-AC0004', 'US', 'WABD', 1, 2400, '', 'ICU', 'N1001', DATEADD('hour', -2, GETDATE()),
     '00100006', 'I', 'Whole Abdomen Ultrasound', 'R/O PERINEPHRIC COLLECTION'),
    ('2612006', 'RQ-26-AC0005', 'HS', 'ECG1', 1, 540, '', 'ICU', 'N1002', DATEADD('hour', -1, GETDATE()),
     '00100006', 'I', '12-Lead ECG', 'HR 130, IRREGULAR');

INSERT INTO tbNurseResultRelease (RequestNum, ReleaseDate, ReleasedBy) VALUES
    ('RQ-26-AC0001', DATEADD('hour', -47, GETDATE()), 'MT Reyes'),
    ('RQ-26-AC0002', DATEADD('hour', -44, GETDATE()), 'Dr. Uy');

INSERT INTO tbCashAssessment (IDNum, RefNum, AssessmentType, Amount, ORNumber, RecordStatus, AssessDate) VALUES
    ('2612006', 'CA-0000330', 'LB', 1850, NULL, '', DATEADD('hour', -6, GETDATE()));

-- The unit saw the withdrawal the day it happened.
UPDATE tbNurseCommunicationFile SET RevAcknow_Date = DATEADD('hour', -28, GETDATE()), RevAcknow_UserID = 'N1002'
WHERE RequestNum = 'RQ-26-AC0003';
