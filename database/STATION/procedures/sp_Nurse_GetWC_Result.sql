-- The released centre for women result of one request.
CREATE PROCEDURE sp_Nurse_GetWC_Result @RequestNum AS
SELECT Interpretation, XrayNum, ControlNum, RadCode2, Encoder, RadCode
FROM RADIOLOGY..tbOBULResult
WHERE RequestNum = @RequestNum;
