INSERT INTO tbAdmDisposition (DispositionID, Disposition, Status) VALUES
    ('1', 'DISCHARGED', 1), ('2', 'TRANSFERRED', 1), ('3', 'ABSCONDED', 1), ('4', 'AUTOPSIED', 1),
    ('5', 'DAMA/HAMA', 1), ('6', 'HPR', 1);
INSERT INTO tbAdmResult (ResultID, Result, Status) VALUES
    ('1', 'RECOVERED', 1), ('2', 'IMPROVED', 1), ('3', 'UNIMPROVED', 1), ('4', 'DIED', 1), ('5', 'DIAGNOSIS ONLY', 1);
