-- Billing's mark that an account has charges posted after it was billed; a late charge clears it for billing's
-- next look.
ALTER TABLE tbPatient ADD COLUMN LateCharges INTEGER DEFAULT 1;
ALTER TABLE tbOutPatient ADD COLUMN LateCharges INTEGER DEFAULT 1;
