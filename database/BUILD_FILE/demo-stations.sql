INSERT INTO tbCoStation (StationID, Station, Status) VALUES
    ('ICU', 'Intensive Care Unit', 'A'),
    ('CCU', 'Coronary Care Unit', 'A'),
    ('NICU', 'Neonatal Intensive Care Unit', 'A'),
    ('ER', 'Emergency Room', 'A'),
    ('3RD', '3rd Floor Ward', 'A'),
    ('OLDW', 'Old West Wing', 'I');
