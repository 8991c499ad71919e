-- Consultants on the hospital's admissions: attending doctors 3 to 6 on most, a referring doctor on every fifth, and
-- the dietitians' remarks on every admission's diet.
UPDATE tbPatient SET AttendingDr3 = CAST(101 + CAST(IDNum AS INTEGER) % 11 AS TEXT),
                     AttendingDr4 = CASE WHEN CAST(IDNum AS INTEGER) % 2 = 0 THEN '105' END,
                     AttendingDr6 = CASE WHEN CAST(IDNum AS INTEGER) % 3 = 0 THEN '110' END,
                     ReferringDr = CASE WHEN CAST(IDNum AS INTEGER) % 5 = 0 THEN '107' END;
UPDATE tbPatient2 SET DietID = printf('D%02d', 1 + CAST(IDNum AS INTEGER) % 6), DietRemarks = 'Standard remarks',
                      isDietCounseling = '0';
