-- A claim slip for every admission, all printed but the last few.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000)
INSERT INTO tbBillClaimSlip (ClaimSlipNum, IDNum, HospNum, BillDate, Amount, PreparedBy, NurseID, Status)
SELECT 1000000 + i, printf('%07d', 3000000 + i), printf('B%07d', i), '2019-01-06 10:00:00.000', 10000 + i % 5000, 'BILL01',
       CASE WHEN i < 199950 THEN 'N1001' END, CASE WHEN i < 199950 THEN 'P' END
FROM n;
