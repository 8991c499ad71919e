CREATE PROCEDURE sp_Nurse_Get_Assess_ClinicalDeparment @IdNum, @AllDepartments AS
-- The clinical departments of the clinical assessment: every one when the hospital allows clinical assessments
-- without validation (1), else only those the patient pays in cash.
SELECT c.RevenueID, c.ItemName
FROM tbICUChargingCodes c
LEFT JOIN PATIENT_DATA..tbPatient2 p ON p.IDNum = @IdNum
WHERE c.Clinical = 1
  AND (@AllDepartments = 1
       OR IFNULL(CASE c.RevenueID WHEN 'LB' THEN p.OkeyLab WHEN 'XR' THEN p.OkeyXray WHEN 'US' THEN p.OkeyUltra
                                  WHEN 'CT' THEN p.OkeyCT WHEN 'HS' THEN p.OkeyHS ELSE 1 END, 1) = 0)
ORDER BY c.SortOrder;
