INSERT INTO tbHemoAccess (AccessID, Description, Status) VALUES
    ('1', 'AV Fistula', 1),
    ('2', 'AV Graft', 1),
    ('3', 'Internal Jugular Catheter', 1),
    ('4', 'Femoral Catheter', 1),
    ('5', 'Subclavian Catheter', 0),
    ('10', 'Permanent Tunneled Catheter', 1);

INSERT INTO tbHemoDialyzer (DialyzerID, Description, Status) VALUES
    ('D01', 'Fresenius F6HPS', 1),
    ('D02', 'Fresenius F8HPS', 1),
    ('D03', 'Fresenius FX80', 1),
    ('D04', 'Nipro Sureflux 15E', 1),
    ('D05', 'Rexeed 18S', 1),
    ('D06', 'Polyflux 17L', 0);

-- Rosa Navarro's notification still waits for the unit; John Miller's was taken this morning; an older one of
-- Joel Castro's was revoked.
INSERT INTO tbHemo_Communication (RequestNum, HospNum, IdNum, TransDate, StationID, RoomID, PatientClass, HemoDate,
                                  Duration, AccessType, DialyzerID, ConsultantID, FellowID, Diagnosis, Dialyzate,
                                  Heparin, Others, ProtamineSulfate, TransactionType, PatientType, TreatmentType,
                                  PriorityLevel, BFR, DFR, UserID, RecordStatus, RevokeDate) VALUES
    ('HD-000041', '00100007', '2612007', DATEADD('hour', -3, GETDATE()), 'ICU', 'ICU-07', 'S',
     DATEADD('hour', 5, GETDATE()), '4', 'Internal Jugular Catheter', 'D01', '104', '', 'Acute kidney injury',
     'Bicarb', 'Regular/dose', 'On ventilator; bring portable O2', '10 mg', '1', 'I', '0', '0', '300', '500',
     'N1001', '', NULL),
    ('HD-000040', '00100008', '2612008', DATEADD('hour', -20, GETDATE()), 'ICU', 'ICU-08', 'P',
     DATEADD('hour', -14, GETDATE()), '3', 'AV Fistula', 'D03', '104', '', 'End-stage renal disease', 'Low Calcium',
     'LMWH/dose', '', '5 mg', '0', 'I', '1', '1', '300', '500', 'N1001', 'P', NULL),
    ('HD-000039', '00100006', '2612006', DATEADD('day', -2, GETDATE()), 'ICU', 'ICU-06', 'P',
     DATEADD('day', -1, GETDATE()), '4', 'Femoral Catheter', 'D02', '104', '', 'Post kidney transplant sepsis',
     'Bicarb', 'NSS flushing/dose', '', '0', '1', 'I', '3', '2', '200', '300', 'N1001', 'R',
     DATEADD('day', -2, GETDATE()));
