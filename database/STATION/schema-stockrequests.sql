-- A medicine request carries its dosage; the layouts with a free dosage text keep it as the request's frequency.
ALTER TABLE tbNurseLogBook ADD COLUMN Dosage TEXT;
ALTER TABLE tbNurseLogBook ADD COLUMN Frequency TEXT;
ALTER TABLE tbNurseCommunicationFile ADD COLUMN Frequency TEXT;
-- The request forms of one revenue are listed per save (PrintGroup) for the reprint.
CREATE INDEX ixNurseCommunicationFileRevenue ON tbNurseCommunicationFile (IDNum, RevenueID, PrintGroup);
-- The route of a medicine requested where the station asks for routes.
ALTER TABLE tbNurseLogBook ADD COLUMN Route TEXT;
-- The drug catalogue's next credit-memo number for returned items: the station's own counter, the inventory's
-- numbering of its own memos being the inventory's affair.
CREATE TABLE tbNurseCreditMemoNumber (
    LastNumber INTEGER NOT NULL
);
