INSERT INTO tbCoVessel (VesselCode, VesselName) VALUES
    ('V001', 'MV PACIFIC STAR'),
    ('V002', 'MV PACIFIC DAWN'),
    ('V003', 'MV ORIENT PEARL'),
    ('V004', 'MT CORAL BAY');
