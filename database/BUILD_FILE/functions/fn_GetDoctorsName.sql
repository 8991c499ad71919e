CREATE FUNCTION fn_GetDoctorsName @DoctorID AS
SELECT TRIM(IFNULL(Lastname, '') || ', ' || IFNULL(Firstname, '') || ' ' || IFNULL(Middlename, '')) FROM tbCoDoctor WHERE DoctorID = @DoctorID
