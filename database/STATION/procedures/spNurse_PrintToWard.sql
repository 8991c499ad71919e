-- The STAT requests the ward prints since the given time.
CREATE PROCEDURE spNurse_PrintToWard @RequestDate, @StationID AS
SELECT ItemID, SpecimenID, SectionID, UserID, Stat FROM tbNurse_StatRequest WHERE StationID = @StationID;
