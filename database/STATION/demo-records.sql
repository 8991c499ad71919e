-- 2612001's doctors were changed twice since admission.
INSERT INTO TBUPDATEDRLOGS (IDNUM, DR2, DR3, DR4, DR16, DR17) VALUES
    ('2612001', DATEADD('day', -3, GETDATE()), DATEADD('day', -2, GETDATE()), DATEADD('day', -1, GETDATE()),
     DATEADD('day', -3, GETDATE()), DATEADD('day', -3, GETDATE()));

-- Yesterday's fluid sheet of 00100001 (2612001), all three shifts and the day's totals, and today's first shift.
INSERT INTO tbNurseFluid (IDNum, DateEntered, Shift, Oral, Parenteral, InputTotal, Urine, Drainage, Others,
                          OutputTotal, NurseID, Transdate, Hostname) VALUES
    ('00100001', DATE(GETDATE(), '-1 day'), '0', '350', '600', '950', '700', '50', '0', '750', 'N1001',
     DATEADD('day', -1, GETDATE()), 'ICU-WS1'),
    ('00100001', DATE(GETDATE(), '-1 day'), '1', '200', '600', '800', '550', '40', '100', '690', 'N1002',
     DATEADD('day', -1, GETDATE()), 'ICU-WS1'),
    ('00100001', DATE(GETDATE(), '-1 day'), '2', '0', '600', '600', '480', '30', '0', '510', 'N1001',
     DATEADD('day', -1, GETDATE()), 'ICU-WS2'),
    ('00100001', DATE(GETDATE(), '-1 day'), '3', '550', '1800', '2350', '1730', '120', '100', '1950', 'HN2001',
     DATEADD('day', -1, GETDATE()), 'ICU-WS2'),
    ('00100001', DATE(GETDATE()), '0', '150', '600', '750', '620', '20', '0', '640', 'N1001', GETDATE(), 'ICU-WS1');
