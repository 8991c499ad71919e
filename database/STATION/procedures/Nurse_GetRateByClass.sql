CREATE PROCEDURE Nurse_GetRateByClass @DepartmentCode, @ItemCode, @RateClass AS
-- The price column of the class: A to H, Q the ICU rate. Exams and services come from
-- the section's master; medicines and supplies of a stock department from the inventory.
SELECT CASE @RateClass WHEN 'A' THEN RateA WHEN 'B' THEN RateB WHEN 'C' THEN RateC WHEN 'D' THEN RateD
                       WHEN 'E' THEN RateE WHEN 'F' THEN RateF WHEN 'G' THEN RateG WHEN 'H' THEN RateH
                       WHEN 'Q' THEN ICURate END AS Rate
FROM BUILD_FILE.tbCoOtherRevenue WHERE OtherSectionID = @DepartmentCode AND OtherRevenueID = @ItemCode
UNION ALL
SELECT CASE @RateClass WHEN 'A' THEN RateA WHEN 'B' THEN RateB WHEN 'C' THEN RateC WHEN 'D' THEN RateD
                       WHEN 'E' THEN RateE WHEN 'F' THEN RateF WHEN 'G' THEN RateG WHEN 'H' THEN RateH
                       WHEN 'Q' THEN ICURate END
FROM INVENTORY.tbInvMaster
WHERE ItemID = @ItemCode
  AND EXISTS (SELECT 1 FROM BUILD_FILE.tbCoRevenueCode R WHERE R.RevenueID = @DepartmentCode
              AND R.StockCardRevenueID IN ('PH', 'CS'));
