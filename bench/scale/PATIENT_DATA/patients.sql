-- 200,000 patients with an admission each (numbers 3000001 to 3200000), 50,000 out-patient visits, their
-- histories and insurer memberships.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000)
INSERT INTO tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, Address, SeniorCitizenID, isInternational,
                      OldHospNum, ContactName, ContactTelNumber, ContactRelationship, ContactAddress)
SELECT printf('B%07d', i), 'Last' || (i % 5000), 'First' || (i % 700), 'M', CASE i % 2 WHEN 0 THEN 'F' ELSE 'M' END,
       strftime('%Y-%m-%d 00:00:00.000', '1930-01-01', '+' || (i % 30000) || ' days'), i || ' Street',
       CASE WHEN i % 7 = 0 THEN 'OSCA-' || i END, CASE WHEN i % 50 = 0 THEN 'Y' ELSE 'N' END,
       CASE WHEN i % 3 = 0 THEN 'OLD-' || i END, 'Contact ' || i, '0918' || printf('%07d', i), 'Spouse', i || ' Street'
FROM n;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000)
INSERT INTO tbPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, RoomID, AccountNum, AccountNumII, OPDIDNUM,
                       AttendingDr1, AttendingDr2, InvoiceNum)
SELECT printf('%07d', 3000000 + i), printf('B%07d', i),
       strftime('%Y-%m-%d %H:%M:%S.000', '2019-01-01', '+' || (i * 11) || ' minutes'),
       CASE WHEN i < 199000 THEN strftime('%Y-%m-%d %H:%M:%S.000', '2019-01-05', '+' || (i * 11) || ' minutes') END,
       CASE WHEN i < 198000 THEN strftime('%Y-%m-%d %H:%M:%S.000', '2019-01-06', '+' || (i * 11) || ' minutes') END,
       printf('R%04d', i % 2000), CASE WHEN i % 4 = 0 THEN 'C-MAXI' ELSE printf('B%07d', i) END, NULL,
       CASE WHEN i % 10 = 0 THEN printf('%07dB', 3000000 + i) END, CAST(101 + i % 12 AS TEXT), NULL,
       CASE WHEN i < 198000 THEN 'INV-' || i END
FROM n;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000)
INSERT INTO tbPatient2 (IDNum, TransplantID, DialysisID, PackageID, VIP, OkeyICU, PatientsMed, PatientClass, CreditLine,
                        isSpecial, marrowby)
SELECT printf('%07d', 3000000 + i), '0', CAST(i % 3 AS TEXT), CASE WHEN i % 20 = 0 THEN 'PKG-CABG' END, i % 100 = 0,
       i % 5 <> 0, 0, 'P', 50000 + (i % 10) * 10000, CASE WHEN i % 30 = 0 THEN 1 ELSE 0 END, '0'
FROM n;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000)
INSERT INTO tbPatientHistory (IDNum, Precautions, AdmDiagnosis, FinalDiagnosis)
SELECT printf('%07d', 3000000 + i), 'Precaution ' || (i % 9), 'Admitting diagnosis ' || (i % 400), 'Final diagnosis ' || (i % 400)
FROM n;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)
INSERT INTO tbPatientPHIC (IDNum, PHICNumber, MemberType, Status)
SELECT printf('%07d', 3000000 + i * 2), printf('01-%09d-1', i), 'Member', 'A' FROM n;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000)
INSERT INTO tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate, AccountNum, PackageID, ERNUM, RateType, isSpecial,
                          marrowby, AttendingDr1)
SELECT printf('%07dB', 3000000 + i * 4), printf('B%07d', i * 4),
       strftime('%Y-%m-%d %H:%M:%S.000', '2019-01-01', '+' || (i * 44) || ' minutes'), NULL, NULL, printf('B%07d', i * 4),
       NULL, CASE WHEN i % 2 = 0 THEN 'ER-' || i END, 'A', 0, '0', '104'
FROM n;
