UPDATE tbPasswordMain SET Station = 'ICU' WHERE EmployeeID IN ('N1001', 'N1002', 'HN2001', 'N1009', 'D0101');
UPDATE tbPasswordMain SET Station = 'ALL' WHERE EmployeeID = 'IT3001';
UPDATE tbPasswordMain SET Station = 'ER' WHERE EmployeeID = 'ER4001';
