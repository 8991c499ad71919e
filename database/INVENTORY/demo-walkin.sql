-- Customers who are not admitted pay a tenth more for a medicine or supply.
UPDATE tbInvMaster SET SellingPriceOut = ROUND(SellingPrice * 1.1, 2) WHERE SellingPriceOut IS NULL;
