-- Whether a revenue code is in use and whether the ICU issues from its stock location.
ALTER TABLE tbCoRevenueCode ADD COLUMN Recordstatus TEXT;
ALTER TABLE tbCoRevenueCode ADD COLUMN ICUActive TEXT;
