-- The station's user search lists the nurses of one department.
CREATE INDEX ixPasswordDepartmentDept ON tbPasswordDepartment (DeptCode, EmployeeID);
