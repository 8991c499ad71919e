-- The released result of one x-ray (kind 1), CT-scan (2) or ultrasound (3) request, with the co-readers by name.
CREATE PROCEDURE sp_Nurse_Get_RadiologyResults @RequestNum, @Kind AS
SELECT r.XrayNum, r.Interpretation, r.TelNum, r.ControlNum, r.Remarks, r.RadCode,
       ISNULL(d2.Firstname + ' ' + d2.Lastname + ', ' + d2.Title, '') AS Radiologist2,
       ISNULL(d3.Firstname + ' ' + d3.Lastname + ', ' + d3.Title, '') AS Radiologist3,
       ISNULL(d4.Firstname + ' ' + d4.Lastname + ', ' + d4.Title, '') AS Radiologist4
FROM (SELECT 1 AS Kind, XrayNum, Interpretation, TelNum, ControlNum, Remarks, RadCode, RadCode2, RadCode3, RadCode4
      FROM RADIOLOGY..tbXRResult WHERE RequestNum = @RequestNum
      UNION ALL
      SELECT 2, XrayNum, Interpretation, TelNum, ControlNum, Remarks, RadCode, RadCode2, RadCode3, RadCode4
      FROM RADIOLOGY..tbCTResult WHERE RequestNum = @RequestNum
      UNION ALL
      SELECT 3, XrayNum, Interpretation, TelNum, ControlNum, Remarks, RadCode, RadCode2, RadCode3, RadCode4
      FROM RADIOLOGY..tbUlResult WHERE RequestNum = @RequestNum) r
LEFT JOIN RADIOLOGY..tbRadiologist d2 ON d2.RadCode = r.RadCode2
LEFT JOIN RADIOLOGY..tbRadiologist d3 ON d3.RadCode = r.RadCode3
LEFT JOIN RADIOLOGY..tbRadiologist d4 ON d4.RadCode = r.RadCode4
WHERE r.Kind = CAST(@Kind AS INTEGER);
