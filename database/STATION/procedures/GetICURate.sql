CREATE PROCEDURE GetICURate @DepartmentCode, @ItemCode AS
SELECT ICURate FROM BUILD_FILE.tbCoOtherRevenue WHERE OtherSectionID = @DepartmentCode AND OtherRevenueID = @ItemCode
UNION ALL
SELECT ICURate FROM INVENTORY.tbInvMaster
WHERE ItemID = @ItemCode
  AND EXISTS (SELECT 1 FROM BUILD_FILE.tbCoRevenueCode R WHERE R.RevenueID = @DepartmentCode
              AND R.StockCardRevenueID IN ('PH', 'CS'));
