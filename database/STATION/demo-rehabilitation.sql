-- Rehabilitation requests of one admission: one done by the department, one cancelled, one still waiting.
INSERT INTO tbNursePTRequestLink (IDNum, NurseID, Remarks, RequestDocID, RequestDate, Status, ProcessDate, ProcessBy,
                                  RevokeDate, RevokeBy) VALUES
    ('2612002', 'N1001', 'CHEST PHYSIOTHERAPY TWICE DAILY', '102', DATEADD('day', -3, GETDATE()), 'R',
     DATEADD('day', -2, GETDATE()), 'PT0001', NULL, NULL),
    ('2612002', 'N1001', 'PASSIVE RANGE OF MOTION, BOTH LEGS', '101', DATEADD('day', -2, GETDATE()), 'C', NULL, NULL,
     DATEADD('day', -2, GETDATE()), 'N1001'),
    ('2612002', 'N1002', 'EARLY MOBILISATION ONCE EXTUBATED', '102', DATEADD('hour', -5, GETDATE()), 'P', NULL, NULL,
     NULL, NULL);
