-- Procedures posted to 2612002 (the intubation saved with her pneumonia, and a dialysis session) and to 2612006.
INSERT INTO tbBillProcedure (IDNum, RVSCode, OperationDate, RecordStatus) VALUES
    ('2612002', '31500', DATEADD('day', -2, GETDATE()), NULL),
    ('2612002', '90935', DATEADD('day', -1, GETDATE()), NULL),
    ('2612006', '47562', DATEADD('hour', -5, GETDATE()), NULL),
    ('2612006', '31500', DATEADD('hour', -5, GETDATE()), 'R');
