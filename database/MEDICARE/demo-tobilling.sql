UPDATE tbMed_Procedures SET Status = '1';
INSERT INTO tbMed_Procedures (RVSCode, PackageID, Description, Status) VALUES
    ('49505', 'PCR-CHO', 'Repair of Spigelian''s hernia', '1'),
    ('32480', NULL, 'Lobectomy, old package', '0');
INSERT INTO tbMedRVS (Node_Key, Description, Unit) VALUES
    ('49505', 'Repair of Spigelian''s hernia', 90);
