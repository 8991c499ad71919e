INSERT INTO tbMedPackage (PackageID, Package, Amount, PF, HCIPercentage, PFPercentage, CaseRatePercentage, isAllowSecondCR)
VALUES
    ('MCR-AMI', 'Acute Myocardial Infarction', 10000, 3000, 35, 15, 50, 1),
    ('MCR-PNH', 'Pneumonia, High Risk', 32000, 9600, 70, 30, 100, 0),
    ('MCR-STK', 'Cerebral Infarction (CVA I)', 28000, NULL, 70, 30, 50, 1),
    ('PCR-CHO', 'Cholecystectomy', 31000, 9300, 70, 30, 50, 1),
    ('PCR-HD', 'Hemodialysis', 2600, 350, NULL, NULL, NULL, 0),
    ('MCR-PTB', 'Pulmonary Tuberculosis', 12000, 2400, 80, 20, 100, 0);

INSERT INTO tbMed_Procedures (RVSCode, PackageID, Description) VALUES
    ('47562', 'PCR-CHO', 'Laparoscopic cholecystectomy'),
    ('90935', 'PCR-HD', 'Hemodialysis procedure'),
    ('31500', NULL, 'Emergency endotracheal intubation');

INSERT INTO tbMed_MedicalCaseRates (ICDCode, PackageID, Description, Status) VALUES
    ('I21.9', 'MCR-AMI', 'Acute myocardial infarction; unspecified', '1'),
    ('J18.91', 'MCR-PNH', 'Pneumonia, high risk', '1'),
    ('I63.9', 'MCR-STK', 'Cerebral infarction (CVA I)', '1'),
    ('A15.0', 'MCR-PTB', 'Pulmonary tuberculosis', '1'),
    ('B20.9', NULL, 'HIV disease, old package', '0');

INSERT INTO tbMedActual (IDNum, Amount) VALUES
    ('2612003', 18500);

INSERT INTO tbMedRVS (Node_Key, Description, Unit) VALUES
    ('47562', 'Laparoscopic cholecystectomy', 210),
    ('90935', 'Hemodialysis procedure', 15.5),
    ('31500', 'Emergency endotracheal intubation', 20);
