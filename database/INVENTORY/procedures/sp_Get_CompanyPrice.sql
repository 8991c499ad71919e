CREATE PROCEDURE sp_Get_CompanyPrice @ItemID, @LocationID AS
-- The company price of an item at a location; no row when the company pays the selling price.
SELECT CompanyPrice FROM tbInvCompanyPrice WHERE ItemID = @ItemID AND LocationID = @LocationID;
