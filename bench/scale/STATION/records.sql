-- The chart's small records at hospital scale: a fluid sheet of about a week for every third patient (four rows a
-- day), the doctors' update log of every admission, diet orders and discharge-order notices.
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 559999)
INSERT INTO tbNurseFluid (IDNum, DateEntered, Shift, Oral, Parenteral, InputTotal, Urine, Drainage, Others,
                          OutputTotal, NurseID, Transdate, Hostname)
SELECT printf('B%07d', 1 + (i / 28) * 3), strftime('%Y-%m-%d', '2019-01-01', '+' || ((i / 28) / 10 + (i % 28) / 4) || ' days'),
       CAST(i % 4 AS TEXT), '200', '600', '800', '500', '50', '0', '550', printf('N%04d', i % 2000),
       strftime('%Y-%m-%d %H:%M:%S.000', '2019-01-01', '+' || (i * 5) || ' minutes'), 'WS-' || (i % 40)
FROM n;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000)
INSERT INTO TBUPDATEDRLOGS (IDNUM, DR2, DR3, DR16)
SELECT printf('%07d', 3000000 + i), strftime('%Y-%m-%d %H:%M:%S.000', '2019-01-02', '+' || (i * 11) || ' minutes'),
       CASE WHEN i % 3 = 0 THEN strftime('%Y-%m-%d %H:%M:%S.000', '2019-01-03', '+' || (i * 11) || ' minutes') END,
       strftime('%Y-%m-%d %H:%M:%S.000', '2019-01-01', '+' || (i * 11) || ' minutes')
FROM n;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300000)
INSERT INTO tbNurseDietOrder (IDNum, HospNum, DietID, OrderDate, Remarks, OrderedBy, ExtraMeal, ForCounselling)
SELECT printf('%07d', 3000000 + 1 + i % 200000), printf('B%07d', 1 + i % 200000), printf('D%02d', 1 + i % 6),
       strftime('%m/%d/%Y %H:%M:%S', '2019-01-01', '+' || (i * 7) || ' minutes'), 'Standard remarks', 'Last1, First1 M',
       '', '0'
FROM n;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)
INSERT INTO tbNurseSMSOutbox (IDNum, DoctorName, PatientName, CellphoneNo, Message, UserID, Hostname, QueuedDate, SentDate)
SELECT printf('%07d', 3000000 + 2 * i), 'Doctor ' || (i % 12), 'Patient ' || i, '0917' || printf('%07d', i),
       'Discharge order sent', printf('N%04d', i % 2000), 'WS-1',
       strftime('%Y-%m-%d %H:%M:%S.000', '2019-01-01', '+' || (i * 20) || ' minutes'),
       strftime('%Y-%m-%d %H:%M:%S.000', '2019-01-01', '+' || (i * 20 + 1) || ' minutes')
FROM n;
