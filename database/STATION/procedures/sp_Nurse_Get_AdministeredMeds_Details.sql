-- The administrations recorded for one posted medicine, newest first, the nurse by name.
CREATE PROCEDURE sp_Nurse_Get_AdministeredMeds_Details @IdNum, @DrugCode, @RequestNum AS
SELECT A.TransDate AS [Date/Time Entered], A.AdministeredDate AS [Date/Time Administered],
       IFNULL(U.LastName || ', ' || U.FirstName, A.AdministeredBy) AS [Administered By], A.Quantity AS Qty,
       IFNULL(A.Remarks, '') AS Remarks
FROM tbNurse_AdministeredMedicines A
LEFT JOIN PASSWORD.tbPasswordMaster U ON U.EmployeeID = A.AdministeredBy
WHERE A.IDNum = @IdNum AND A.DrugID = @DrugCode AND A.RequestNum = CAST(@RequestNum AS INTEGER)
ORDER BY A.AdministeredDate DESC, A.TransNum DESC;
