-- The released magnetic resonance imaging result of one request.
CREATE PROCEDURE sp_Nurse_GetMRI_Result @RequestNum AS
SELECT Interpretation, XrayNum, ControlNum, RadCode2, Encoder, RadCode
FROM RADIOLOGY..tbMRIResult
WHERE RequestNum = @RequestNum;
