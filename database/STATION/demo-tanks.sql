-- The oxygen tank the unit hands out, kept as an open record until it is closed.
INSERT INTO tbNurseSetup (Field, value, Description, status) VALUES
    ('ICUOXTankItemCode', 'OXTK', 'Item code of the oxygen tank', '1');
