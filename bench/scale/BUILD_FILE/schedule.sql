-- Four hundred operating-room procedures among the other revenue items.
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 399)
INSERT INTO tbCoOtherRevenue (OtherSectionID, OtherRevenueID, Description, RateA)
SELECT 'OR', printf('OP%05d', i), 'OPERATION ' || i, 10000 + i * 100 FROM n;
