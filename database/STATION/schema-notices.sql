-- A discharge notice carries the time of the discharge order, the discharge nurse's remarks and, once the unit has
-- cleared the patient, who cleared.
ALTER TABLE tbNurseDischargeNotice ADD COLUMN OrderedDate TEXT;
ALTER TABLE tbNurseDischargeNotice ADD COLUMN Remarks TEXT;
ALTER TABLE tbNurseDischargeNotice ADD COLUMN ClearedBy TEXT;
