UPDATE tbNurseCommunicationFile SET ToInclude = 1 WHERE RequestNum = 'RQ-26-000501';

INSERT INTO tbNursePatientMedicines (IDNum, ItemID, RequestDate, QtyRequested, QtyAdministered) VALUES
    ('2612001', 'MED01', DATEADD('hour', -20, GETDATE()), 6, 2),
    ('2612001', '10011', DATEADD('hour', -30, GETDATE()), 2, 2),
    ('2612002', 'MED02', DATEADD('day', -5, GETDATE()), 3, 1);
