-- A doctor's name as the discharge order shows it: "Last, First Middle" (a part it lacks left blank), from the
-- doctors' master file.
USE BUILD_FILE
GO
IF OBJECT_ID('dbo.fn_GetDoctorsName', 'FN') IS NULL
    EXEC('CREATE FUNCTION dbo.fn_GetDoctorsName (@DoctorID varchar(10)) RETURNS varchar(150) AS BEGIN RETURN NULL END');
GO
ALTER FUNCTION dbo.fn_GetDoctorsName (@DoctorID varchar(10)) RETURNS varchar(150) AS
BEGIN
    RETURN (SELECT LTRIM(RTRIM(ISNULL(Lastname, '') + ', ' + ISNULL(Firstname, '') + ' ' + ISNULL(Middlename, '')))
            FROM dbo.tbCoDoctor WHERE DoctorID = @DoctorID);
END
GO
