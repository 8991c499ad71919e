-- One laboratory exam of a request save. The request it stands for is the nurse's log-book row of that exam just
-- written in the same transaction (the newest), which the request form prints.
CREATE PROCEDURE sp_Nurse_SaveStatRequest @ItemID, @SpecimenID, @SectionID, @UserID, @Stat, @StationID, @RequestDate AS
INSERT INTO tbNurse_StatRequest (ItemID, SpecimenID, SectionID, UserID, Stat, StationID, RequestDate, RequestNum, IDNum)
SELECT @ItemID, @SpecimenID, @SectionID, @UserID, @Stat, @StationID, @RequestDate,
       (SELECT RequestNum FROM tbNurseLogBook WHERE UserID = @UserID AND ItemID = @ItemID AND RevenueID = 'LB'
        ORDER BY rowid DESC LIMIT 1),
       (SELECT IDNum FROM tbNurseLogBook WHERE UserID = @UserID AND ItemID = @ItemID AND RevenueID = 'LB'
        ORDER BY rowid DESC LIMIT 1);
