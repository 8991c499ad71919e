-- What the doctors wrote for the discharge orders of 2612001 (an angiography, two doctors' fees) and 2612006.
UPDATE tbPatientHistory SET procedures = 'CORONARY ANGIOGRAPHY, RIGHT FEMORAL APPROACH',
    HBPSMedicalFees = 'DR. MIGUEL CASTILLO          25,000' || char(13) || char(10) || 'DR. ROBERTO AQUINO           15,000'
WHERE IDNum = '2612001';
UPDATE tbPatientHistory SET HBPSMedicalFees = '   ' WHERE IDNum = '2612006';

-- The diagnoses saved with the orders of 2612001 and 2612002.
INSERT INTO tbPatientDiagnosis (IDNum, DiagnosisID, OrderNumber, PrimaryDiagnosis) VALUES
    ('2612001', 'I21.9', '1', 'Y'),
    ('2612002', 'J18.91', '1', 'Y'),
    ('2612002', 'N18.5', '2', 'N');
