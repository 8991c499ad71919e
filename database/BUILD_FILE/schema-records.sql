-- The dietitians' standard remarks of each diet, proposed when the diet is ordered.
ALTER TABLE tbCoDiet ADD COLUMN Remarks TEXT;
