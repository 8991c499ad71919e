CREATE PROCEDURE sp_ICU_ChargingCodes AS
-- The departments the unit posts charges and cash assessments to.
SELECT RevenueID, ItemName FROM tbICUChargingCodes ORDER BY SortOrder;
