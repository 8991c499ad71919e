-- The admission type decides the markup of charged stock (type "9" pays cost plus the markup).
ALTER TABLE tbPatient2 ADD COLUMN AdmissionTypeID TEXT;
