-- The patient on cash basis everywhere pays the MRI, the centre for women and endoscopy in cash too.
UPDATE tbPatient2 SET okeymri = 0, okeymammo = 0 WHERE IDNum = '2612012';
INSERT INTO tbPatientDepartmentCashBasis (IDNum, RevenueID, CashBasis) VALUES ('2612012', 'EN', 1);
