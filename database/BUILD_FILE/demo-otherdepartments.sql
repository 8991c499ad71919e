-- Departments ordered through the exam request entry rather than a checklist.
INSERT INTO tbCoOtherExamDepartment (RevenueID, ItemName) VALUES
    ('MR', 'Magnetic Resonance Imaging'), ('WC', 'Centre for Women'), ('EN', 'Endoscopy');
