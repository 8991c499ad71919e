-- The intensive-care unit holds thirty of the hospital's open admissions; the others in its rooms move to the next
-- (ward) room. Every 20th patient of the unit is on cash basis for the laboratory.
UPDATE tbPatient SET RoomID = printf('R%04d', CAST(substr(RoomID, 2) AS INTEGER) + 1)
WHERE DcrDate IS NULL AND CAST(substr(RoomID, 2) AS INTEGER) % 10 = 0 AND IDNum > '3199290';
UPDATE tbPatient2 SET OkeyLab = 0 WHERE IDNum > '3199000' AND CAST(IDNum AS INTEGER) % 20 = 0;
