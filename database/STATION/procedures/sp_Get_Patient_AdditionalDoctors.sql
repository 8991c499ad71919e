CREATE PROCEDURE sp_Get_Patient_AdditionalDoctors @IdNum AS
-- The doctors called in for the admission beyond its record, in the order they were added.
SELECT a.DoctorID AS ID,
       TRIM(IFNULL(d.Lastname, '') || ', ' || IFNULL(d.Firstname, '') || ' ' || IFNULL(d.Middlename, '')) AS Name
FROM tbNurseAdditionalDoctors a
LEFT JOIN BUILD_FILE.tbCoDoctor d ON d.DoctorID = a.DoctorID
WHERE a.IDNum = @IdNum
ORDER BY a.rowid;
