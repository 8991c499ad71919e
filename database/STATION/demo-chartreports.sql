-- The reports the demo unit prints from the chart. Three rows show how a list is narrowed: the operating-room
-- schedule is not marked for the newer list, the blood bank list is retired, the care plan is kept off it.
INSERT INTO tbNurse_ReportList (ReportType, ReportName, RecordStatus, ICUActive) VALUES
    (0, 'Diet List', 1, 1),
    (1, 'Census Report', 1, 1),
    (2, 'Discharged List', 1, 1),
    (3, 'List of Requests and Orders', 1, 1),
    (4, 'Posted Medicines', 1, 1),
    (5, 'Posted Supplies', 1, 1),
    (6, 'List of Processed Requests', 1, 1),
    (7, 'Patient Discharge Notice Status', 1, 1),
    (8, 'Income Report (Detailed)', 1, 1),
    (9, 'Income Report (Summary)', 1, 1),
    (10, 'Level of Care', 1, 1),
    (11, 'Operating Room Schedule', 1, NULL),
    (12, 'Blood Bank Requests', 0, 1),
    (13, 'Census Report (All Stations)', 1, 1),
    (14, 'Room Transfers by Date', 1, 1),
    (15, 'Nursing Care Plan', 1, 0),
    (16, 'Patient List by Doctor', 1, 1);

-- The unit's patients as the nurses last judged their care; 2612007 was stepped down, 2612010 is not judged yet.
INSERT INTO tbNursePatientLevelOfCare (IDNum, CareLevel, Remarks, AssessedDate, AssessedBy) VALUES
    ('2612001', 3, 'Ventilated, on one pressor', DATEADD('hour', -20, GETDATE()), 'N1001'),
    ('2612002', 4, 'Post-intubation, unstable airway', DATEADD('hour', -8, GETDATE()), 'N1001'),
    ('2612004', 2, 'For observation, oral fluids', DATEADD('hour', -12, GETDATE()), 'N1002'),
    ('2612005', 3, 'Tube feeding, aspiration risk', DATEADD('day', -2, GETDATE()), 'HN2001'),
    ('2612006', 4, 'Fresh post-op, neutropenic', DATEADD('hour', -5, GETDATE()), 'N1001'),
    ('2612007', 3, 'Insulin drip', DATEADD('day', -4, GETDATE()), 'N1002'),
    ('2612007', 2, 'Off insulin drip, stepped down', DATEADD('hour', -16, GETDATE()), 'N1002'),
    ('2612008', 2, 'Stable, for transfer out', DATEADD('hour', -30, GETDATE()), 'N1001'),
    ('2612009', 1, 'Awaiting room on the ward', DATEADD('hour', -26, GETDATE()), 'HN2001'),
    ('2612011', 3, 'Long stay, airborne isolation', DATEADD('day', -1, GETDATE()), 'N1002'),
    ('2612012', 2, NULL, DATEADD('day', -3, GETDATE()), 'N1001');

-- Requests of 2612002 the other departments have done since the intubation (none left pending or revoked, so
-- her discharge order and the revoked-request watch stay as they were).
INSERT INTO tbNurseCommunicationFile (RequestNum, IDNum, RevenueID, ItemID, StationID, RecordStatus, RequestDate, RequestBy,
                                      RevokeBy, RevokeDate, ProcessBy, ProcessDate) VALUES
    ('RQ-26-000610', '2612002', 'XR', 'CXRP', 'ICU', 'X', DATEADD('hour', -44, GETDATE()), 'N1001', NULL, NULL, 'XRAY01',
     DATEADD('hour', -43, GETDATE())),
    ('RQ-26-000611', '2612002', 'LB', 'ABG1', 'ICU', 'X', DATEADD('hour', -40, GETDATE()), 'N1001', NULL, NULL, 'LAB01',
     DATEADD('hour', -39, GETDATE())),
    ('RQ-26-000612', '2612002', 'HS', 'ECG1', 'ICU', 'X', DATEADD('hour', -30, GETDATE()), 'N1002', NULL, NULL, 'HS01',
     DATEADD('hour', -29, GETDATE())),
    ('RQ-26-000613', '2612002', 'LB', 'ELEC', 'ICU', 'X', DATEADD('hour', -20, GETDATE()), 'N1002', NULL, NULL, 'LAB01',
     DATEADD('hour', -18, GETDATE())),
    ('RQ-26-000614', '2612002', 'XR', 'CXRP', 'ICU', 'X', DATEADD('hour', -3, GETDATE()), 'N1001', NULL, NULL, 'XRAY01',
     DATEADD('hour', -2, GETDATE()));
