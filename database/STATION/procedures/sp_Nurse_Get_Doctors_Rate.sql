CREATE PROCEDURE sp_Nurse_Get_Doctors_Rate @DoctorID, @RateClass AS
SELECT Amount FROM BUILD_FILE.tbCoDoctorRate WHERE DoctorID = @DoctorID AND RateClass = @RateClass;
