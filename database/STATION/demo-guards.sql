INSERT INTO tbNurseDischargeNotice (IDNum, RecordStatus, NoticeDate, StationID, UserID) VALUES
    ('2612003', 'F', DATEADD('day', -2, GETDATE()), 'ICU', 'HN2001'),
    ('2612008', 'P', DATEADD('hour', -2, GETDATE()), 'ICU', 'N1001'),
    ('2612010', 'C', DATEADD('day', -1, GETDATE()), 'ICU', 'N1002');

INSERT INTO tbRoomTransferRequest (IDNum, RoomFrom, RoomTo, StationFrom, StationTo, RequestDate, RecordStatus) VALUES
    ('2612009', 'ICU-09', '305', 'ICU', '3F', DATEADD('hour', -1, GETDATE()), 'P'),
    ('2612007', 'ICU-07', '201', 'ICU', '2F', DATEADD('day', -3, GETDATE()), 'X');

INSERT INTO tbNurseDischargeClearance (IDNum, DepartmentCode, ClearDate, ClearedBy) VALUES
    ('2612010', 'LB', DATEADD('hour', -5, GETDATE()), 'LAB01'),
    ('2612010', 'PH', NULL, NULL),
    ('2612003', 'PH', DATEADD('day', -1, GETDATE()), 'PHA02');

INSERT INTO tbNurseMaintainedRoom (IDNum, RoomID, RecordStatus) VALUES
    ('2612009', '305', 'A'),
    ('2612007', '201', 'C');

INSERT INTO tbCashAssessment (IDNum, RefNum, AssessmentType, Amount, ORNumber, RecordStatus, AssessDate) VALUES
    ('2612010', 'CA-0000311', 'IC', 1500, NULL, '', DATEADD('hour', -4, GETDATE())),
    ('2612004', 'CA-0000305', 'IC', 800, 'OR-778812', '', DATEADD('day', -1, GETDATE())),
    ('2612004', 'CA-0000306', 'LB', 650, NULL, '', DATEADD('day', -1, GETDATE()));

INSERT INTO tbNurseLogBook (IDNum, RequestNum, RevenueID, ItemID, Quantity, Amount, RecordStatus, StationID, UserID,
                            TransDate) VALUES
    ('2612001', 'RQ-26-000501', 'LB', 'ELEC', 1, 830, '', 'ICU', 'N1001', DATEADD('hour', -3, GETDATE())),
    ('2612001', 'RQ-26-000502', 'PH', 'MED03', 1, 670.25, '', 'ICU', 'N1001', DATEADD('hour', -2, GETDATE())),
    ('2612001', 'RQ-26-000488', 'XR', 'CXRP', 1, 1150, 'X', 'ICU', 'N1002', DATEADD('day', -2, GETDATE()));

INSERT INTO tbNurseCommunicationFile (RequestNum, IDNum, RevenueID, ItemID, StationID, RecordStatus, RequestDate, RequestBy,
                                      RevokeBy, RevokeDate, ProcessBy, ProcessDate) VALUES
    ('RQ-26-000501', '2612001', 'LB', 'ELEC', 'ICU', 'P', DATEADD('hour', -3, GETDATE()), 'N1001', NULL, NULL, NULL, NULL),
    ('RQ-26-000488', '2612001', 'XR', 'CXRP', 'ICU', 'X', DATEADD('day', -2, GETDATE()), 'N1002', NULL, NULL, 'XRAY01',
     DATEADD('hour', -40, GETDATE())),
    ('RQ-26-000470', '2612002', 'LB', 'CBC1', 'ICU', 'R', DATEADD('day', -1, GETDATE()), 'N1001', 'HN2001',
     DATEADD('hour', -20, GETDATE()), NULL, NULL),
    ('RQ-26-000460', '2612009', 'LB', 'TROP', 'ER', 'P', DATEADD('day', -7, GETDATE()), 'ER01', NULL, NULL, NULL, NULL),
    ('RQ-26-000461', '2612009', 'XR', 'CXR1', 'ER', 'R', DATEADD('day', -7, GETDATE()), 'ER01', 'ER02',
     DATEADD('day', -7, GETDATE()), NULL, NULL);

INSERT INTO tbICUChargeSlip (ChargeSlip) VALUES (1234);

INSERT INTO tbNurseARCodes (RevenueID, StationID, Kind, ARCode) VALUES
    ('LB', 'ICU', '1', '1120-LB'), ('LB', 'ICU', '2', '1120-LB-R'), ('LB', 'ERM', '1', '1130-LB'),
    ('XR', 'ICU', '1', '1120-XR'), ('IC', 'ICU', '1', '1120-IC'), ('PH', 'ICU', '1', '1120-PH'),
    ('CS', 'ICU', '1', NULL);

INSERT INTO tbPxICDRVS (IDNum, ICD, RVS, ICDDescription, RVSDescription) VALUES
    ('2612001', 'I21.9', NULL, 'Acute anterior wall myocardial infarction', NULL),
    ('2612002', 'J18.91', '31500', 'Pneumonia, high risk', 'Emergency intubation');

INSERT INTO tbPHICSubDesc (Code, SubDesc, [Order]) VALUES
    ('J18.91', 'Pneumonia, high risk, with sepsis', 2),
    ('J18.91', 'Pneumonia, high risk, in the immunocompromised', 1),
    ('J18.91', 'Pneumonia, high risk, with respiratory failure', 3);

INSERT INTO tbPatientProblem (IDNum, PPCode) VALUES
    ('2612012', 'PP01'), ('2612012', 'PP03'), ('2612012', 'PP02'),
    ('2612005', 'PP03');
