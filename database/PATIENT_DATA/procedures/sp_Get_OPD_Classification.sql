CREATE PROCEDURE sp_Get_OPD_Classification @IdNum AS
SELECT ISNULL(RateType, 'A') AS RateType FROM tbOutPatient WHERE IDNum = @IdNum;
