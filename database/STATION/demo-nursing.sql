-- Vital signs of the last day for Santos (2612001, every 4 hours) and Castro (2612006, admitted six hours ago,
-- every hour), and the notes of their nurses.
INSERT INTO tbNurseVitalSigns (TRANSNUM, IDNUM, TRANSDATE, BP, TEMPERATURE, PULSERATE, RESPRATE, O2Sat, NInitial,
                               Protocol, ProcItemID, Status, Remarks, ScheduleTime, EncodeDate) VALUES
    ('VS00000001', '2612001', DATEADD('hour', -20, GETDATE()), '150/95', '38.4', '112', '24', '93', 'N1002',
     'Every 4 hours', '4', 'DONE', '', NULL, DATEADD('hour', -20, GETDATE())),
    ('VS00000002', '2612001', DATEADD('hour', -16, GETDATE()), '140/90', '38.0', '104', '22', '95', 'N1002',
     'Every 4 hours', '4', 'DONE', '', DATEADD('hour', -16, GETDATE()), DATEADD('hour', -16, GETDATE())),
    ('VS00000003', '2612001', DATEADD('hour', -12, GETDATE()), '130/85', '37.6', '96', '20', '96', 'N1001',
     'Every 4 hours', '4', 'DONE', '', DATEADD('hour', -12, GETDATE()), DATEADD('hour', -12, GETDATE())),
    ('VS00000004', '2612001', DATEADD('hour', -8, GETDATE()), '128/82', '37.2', '90', '18', '97', 'N1001',
     'Every 4 hours', '4', 'DONE', '', DATEADD('hour', -8, GETDATE()), DATEADD('hour', -8, GETDATE())),
    ('VS00000005', '2612001', DATEADD('hour', -4, GETDATE()), '124/80', '37.0', '88', '18', '98', 'N1002',
     'Every 4 hours', '4', 'DONE', '', DATEADD('hour', -4, GETDATE()), DATEADD('hour', -4, GETDATE())),
    ('VS00000006', '2612006', DATEADD('hour', -5, GETDATE()), '90/60', '36.1', '124', '28', '89', 'N1001',
     'Every Hour', '2', 'DONE', '', NULL, DATEADD('hour', -5, GETDATE())),
    ('VS00000007', '2612006', DATEADD('hour', -4, GETDATE()), '96/64', '36.4', '118', '26', '91', 'N1001',
     'Every Hour', '2', 'DONE', '', DATEADD('hour', -4, GETDATE()), DATEADD('hour', -4, GETDATE())),
    ('VS00000008', '2612006', DATEADD('hour', -3, GETDATE()), '104/70', '36.8', '110', '24', '94', 'N1002',
     'Every Hour', '2', 'DONE', '', DATEADD('hour', -3, GETDATE()), DATEADD('hour', -3, GETDATE()));
UPDATE tbNurseVitalSignsCounter SET LastNumber = 8 WHERE ID = 1;

INSERT INTO tbNurseMonitorMarker (IDNUM, BP, TEMPERATURE, PULSERATE, RESPRATE, UserID, Protocol, ProcItemID, Status,
                                  LastUpdate, NextDue) VALUES
    ('2612001', '124/80', '37.0', '88', '18', 'N1002', 'Every 4 hours', '4', 'DONE', DATEADD('hour', -4, GETDATE()),
     GETDATE()),
    ('2612006', '104/70', '36.8', '110', '24', 'N1002', 'Every Hour', '2', 'DONE', DATEADD('hour', -3, GETDATE()),
     DATEADD('hour', -2, GETDATE()));

INSERT INTO tbNurseNotes (IdNum, TransDate, Dayshift, Notes, UserID, StationID, EncodeDate) VALUES
    ('2612001', DATEADD('hour', -19, GETDATE()), '2PM-10PM',
     'Received patient from the ER on a stretcher, awake and coherent. Febrile at 38.4 C, tachycardic. Hooked to cardiac monitor. Blood cultures taken before the first antibiotic dose; paracetamol 500 mg given for fever.',
     'N1002', 'ICU', DATEADD('hour', -19, GETDATE())),
    ('2612001', DATEADD('hour', -11, GETDATE()), '10PM-6AM',
     'Slept at intervals. Temperature down to 37.6 C. Urine output 40 mL/hour. Patient''s wife at bedside, updated on his condition.',
     'N1001', 'ICU', DATEADD('hour', -11, GETDATE())),
    ('2612001', DATEADD('hour', -3, GETDATE()), '6AM-2PM',
     'Afebrile, vital signs stable. Tolerated soft diet. Due for repeat electrolytes this morning; request sent.',
     'N1001', 'ICU', DATEADD('hour', -3, GETDATE())),
    ('2612006', DATEADD('hour', -5, GETDATE()), '6AM-2PM',
     'Admitted for hypotension and tachycardia. Fluid challenge started as ordered. Oxygen at 4 L/min by nasal cannula.',
     'N1001', 'ICU', DATEADD('hour', -5, GETDATE()));
