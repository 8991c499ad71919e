-- What of a posted line was not used, or goes home with the patient.
ALTER TABLE tbInvStockCard ADD COLUMN QuantityRec NUMERIC;
ALTER TABLE tbInvStockCard ADD COLUMN HomeMeds INTEGER NOT NULL DEFAULT 0;
