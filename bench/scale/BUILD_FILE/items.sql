-- 2,000 rooms and 6,000 exams and services with a price in every rate column.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)
INSERT INTO tbCoRoom (RoomID, StationID, RoomClassID, Description, Status)
SELECT printf('R%04d', i), CASE WHEN i % 10 = 0 THEN 'ICU' ELSE (i % 9) || 'F' END, char(65 + i % 5), 'Room ' || i, 'O'
FROM n;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000)
INSERT INTO tbCoOtherRevenue (OtherSectionID, OtherRevenueID, Description, RateA, RateB, RateC, RateD, RateE, RateF, RateG,
                              RateH, ICURate, HMORate, HMOICURate)
SELECT CASE i % 6 WHEN 0 THEN 'LB' WHEN 1 THEN 'XR' WHEN 2 THEN 'US' WHEN 3 THEN 'CT' WHEN 4 THEN 'HS' ELSE 'IC' END,
       printf('X%05d', i), 'Exam ' || i, 100 + i, 110 + i, 120 + i, 130 + i, 140 + i, 90 + i, 115 + i, 95 + i, 150 + i,
       95 + i, 145 + i
FROM n;
