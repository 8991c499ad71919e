-- Clearance of the admission for MRI and mammography charges: 0 when the patient pays them in cash first.
ALTER TABLE tbPatient2 ADD COLUMN OkeyMRI INTEGER DEFAULT 1;
ALTER TABLE tbPatient2 ADD COLUMN OkeyMammo INTEGER DEFAULT 1;
