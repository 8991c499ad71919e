-- The saved tag of 2612001's infarction (first case rate).
UPDATE tbPxICDRVS SET CaseType = '1' WHERE IDNum = '2612001' AND ICD = 'I21.9';

-- The orders behind the demo notices: 2612003 was sent final, 2612008's processing sheet is printed.
UPDATE tbNurseDischargeNotice SET OrderedDate = DATEADD('day', -2, GETDATE()), BillUpTo = DATEADD('day', -2, GETDATE()),
    FinalDiagnosis = 'COMMUNITY-ACQUIRED PNEUMONIA, MODERATE RISK', MedicalFees = 'DR. ELENA BAUTISTA     12,000',
    Remarks = 'FOR HOME MEDICATIONS', PatientType = 'I', AutoOrderTime = 0
WHERE IDNum = '2612003' AND RecordStatus = 'F';
UPDATE tbNurseDischargeNotice SET BillUpTo = DATEADD('hour', -3, GETDATE()),
    OperationDate = DATEADD('day', -4, GETDATE()), procedures = 'TRACHEOSTOMY',
    FinalDiagnosis = 'ACUTE RESPIRATORY FAILURE', MedicalFees = NULL, PatientType = 'I', AutoOrderTime = 0
WHERE IDNum = '2612008' AND RecordStatus = 'P';
