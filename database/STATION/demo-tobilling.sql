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

INSERT INTO tbPHICDxRole (RoleID, Role, RoleColor, Status) VALUES
    ('1', 'PHYSICIAN', '16711680', 'Y'),
    ('2', 'SURGEON', '255', 'Y'),
    ('3', 'ANESTHESIOLOGIST', '32768', 'Y'),
    ('4', 'ASSISTANT SURGEON', NULL, 'N');

-- The nephrologist called in for 2612002's dialysis, and her pulmonologist seen again.
INSERT INTO tbNurseAdditionalDoctors (IDNum, DoctorID) VALUES
    ('2612002', '104'),
    ('2612002', '102');

-- The billing checklist's items.
INSERT INTO tbNurseBillingCheckListItems (ItemID, Item, Status) VALUES
    (1, 'FOR TAKE-HOME MEDICINES', 'Y'),
    (2, 'FOR MEDICAL CERTIFICATE', 'Y'),
    (3, 'FOR CLINICAL ABSTRACT', 'Y'),
    (4, 'FOR PHILHEALTH CLAIM FORM', 'Y'),
    (5, 'FOR LABORATORY RESULTS', 'Y'),
    (6, 'EQUIPMENT AND LINEN RETURNED', 'Y'),
    (7, 'VALUABLES RETURNED', 'Y');
