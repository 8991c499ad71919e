UPDATE tbCoDiet SET Remarks = 'Soft, low residue' WHERE DietID = 'D01';
UPDATE tbCoDiet SET Remarks = 'Sodium 2 g a day, fat 30% of calories' WHERE DietID = 'D02';
UPDATE tbCoDiet SET Remarks = 'Nothing by mouth; sips of water only with the doctor''s order' WHERE DietID = 'D03';
UPDATE tbCoDiet SET Remarks = 'Three meals and two snacks' WHERE DietID = 'D04';
UPDATE tbCoDiet SET Remarks = '250 mL every four hours, flush with 30 mL water' WHERE DietID = 'D05';
UPDATE tbCoDiet SET Remarks = 'Protein 0.8 g/kg, potassium and phosphorus restricted' WHERE DietID = 'D06';
