-- The units of the item requested in the last @Days days and not yet given.
CREATE PROCEDURE Check_NotAdministeredMeds @IdNum, @ItemID, @Days AS
SELECT IFNULL(SUM(QtyRequested - QtyAdministered), 0) AS Unused FROM tbNursePatientMedicines
WHERE IDNum = @IdNum AND ItemID = @ItemID AND DATEDIFF('day', RequestDate, GETDATE()) < CAST(@Days AS INTEGER);
