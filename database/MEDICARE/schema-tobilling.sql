-- Procedure case rates in use ('1'); others are kept for old claims only.
ALTER TABLE tbMed_Procedures ADD COLUMN Status TEXT;
