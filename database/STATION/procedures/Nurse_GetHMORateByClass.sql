CREATE PROCEDURE Nurse_GetHMORateByClass @DepartmentCode, @ItemCode, @RateClass AS
-- HMO patients pay the HMO rate; in the ICU rate class ('Q') the HMO's ICU rate.
SELECT CASE @RateClass WHEN 'Q' THEN HMOICURate ELSE HMORate END AS HMORate
FROM BUILD_FILE.tbCoOtherRevenue WHERE OtherSectionID = @DepartmentCode AND OtherRevenueID = @ItemCode
UNION ALL
SELECT CASE @RateClass WHEN 'Q' THEN HMOICURate ELSE HMORate END
FROM INVENTORY.tbInvMaster
WHERE ItemID = @ItemCode
  AND EXISTS (SELECT 1 FROM BUILD_FILE.tbCoRevenueCode R WHERE R.RevenueID = @DepartmentCode
              AND R.StockCardRevenueID IN ('PH', 'CS'));
