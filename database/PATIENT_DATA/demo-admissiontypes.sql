INSERT INTO tbCoAdmissionType (AdmissionTypeID, AdmissionType) VALUES
    ('1', 'REGULAR'),
    ('2', 'EMERGENCY'),
    ('3', 'ELECTIVE SURGERY'),
    ('4', 'TRANSFER IN'),
    ('9', 'READMISSION');
