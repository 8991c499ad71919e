-- The unit's referrals of its service patients in every state the social service gives them.
INSERT INTO tbNurseMSSReferral (ReferralNo, Idnum, HospNum, Diagnosis, Tick1, Tick2, Tick3, Tick4, Tick5, Others,
                                UserID, StationID, ReferralDate, STATUS, DateApproved, Re, Category, ScheduleDate,
                                ApprovedBy, MSSRemarks) VALUES
    ('MSS-000071', '2612007', '00100007', 'Chronic kidney disease stage 5', 'N', 'N', 'Y', 'Y', 'N', '', 'N1001',
     'ICU', DATEADD('day', -4, GETDATE()), 'B', DATEADD('day', -3, GETDATE()),
     'Hemodialysis sessions and dialyzer', 'C2 - partial assistance', DATEADD('day', 2, GETDATE()), 'HN2001',
     'Interviewed the son; 50% discount on dialysis charges'),
    ('MSS-000072', '2612004', '00100004', 'Dengue hemorrhagic fever', 'N', 'N', 'N', 'Y', 'Y',
     'Family asks for help with the blood bank''s replacement units', 'N1001', 'ICU', DATEADD('day', -2, GETDATE()),
     'C', DATEADD('day', -1, GETDATE()), 'Blood products', 'C3 - cash basis', DATEADD('day', 1, GETDATE()),
     'HN2001', 'Pays blood products in cash before release'),
    ('MSS-000073', '2612014', '00100015', 'Multiple injuries, motorcycle accident', 'Y', 'N', 'N', 'Y', 'N', '',
     'N1001', 'ICU', DATEADD('hour', -20, GETDATE()), 'D', DATEADD('hour', -4, GETDATE()), NULL, NULL, NULL,
     'HN2001', 'Covered by the insurer of the other vehicle'),
    ('MSS-000074', '2612014', '00100015', 'Multiple injuries, motorcycle accident', 'N', 'Y', 'N', 'N', 'N', '',
     'N1001', 'ICU', DATEADD('hour', -6, GETDATE()), '', NULL, NULL, NULL, NULL, NULL, NULL),
    ('MSS-000070', '2612004', '00100004', 'Dengue hemorrhagic fever', 'Y', 'N', 'N', 'N', 'N', '', 'N1001', 'ICU',
     DATEADD('day', -3, GETDATE()), 'R', NULL, NULL, NULL, NULL, NULL, NULL);
