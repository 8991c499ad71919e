CREATE PROCEDURE sp_Nurse_SaveStatRequest @ItemID, @SpecimenID, @SectionID, @UserID, @Stat, @StationID, @RequestDate AS
INSERT INTO tbNurse_StatRequest (ItemID, SpecimenID, SectionID, UserID, Stat, StationID, RequestDate)
VALUES (@ItemID, @SpecimenID, @SectionID, @UserID, @Stat, @StationID, @RequestDate);
