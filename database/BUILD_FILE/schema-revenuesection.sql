-- The section a service belongs to; "HS" marks a heart-station procedure.
ALTER TABLE tbCoOtherRevenue ADD COLUMN SectionID TEXT;
