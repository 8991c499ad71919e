UPDATE tbNurseCommunicationFile SET ToInclude = 1 WHERE RequestNum = 'RQ-26-000501';

INSERT INTO tbNursePatientMedicines (IDNum, ItemID, RequestDate, QtyRequested, QtyAdministered) VALUES
    ('2612001', 'PARA500', DATEADD('hour', -20, GETDATE()), 6, 2),
    ('2612001', 'OMEP40', DATEADD('hour', -30, GETDATE()), 2, 2),
    ('2612002', 'CEFT1G', DATEADD('day', -5, GETDATE()), 3, 1);
