-- Doctors beyond the first two: an admitting and a referring doctor, consultants on the longer stays.
UPDATE tbPatient SET AdmittingDr = '101', ReferringDr = '107', AttendingDr3 = '104', AttendingDr4 = '108'
WHERE IDNum = '2612001';
UPDATE tbPatient SET AttendingDr3 = '102', AttendingDr5 = '110', AttendingDr6 = '111', AttendingDr9 = '106'
WHERE IDNum = '2612005';
UPDATE tbPatient SET AdmittingDr = '109', ReferringDr = '105' WHERE IDNum = '2612013';

UPDATE tbPatient2 SET DietRemarks = 'No added salt; 1.5 L fluid limit', isDietCounseling = '0' WHERE IDNum = '2612001';
UPDATE tbPatient2 SET DietRemarks = '1800 mL a day in six feedings', isDietCounseling = '1' WHERE IDNum = '2612005';
