-- The station a user belongs to; "ALL" for the users who serve every station (the charge-slip setting lets them
-- pick the station).
ALTER TABLE tbPasswordMain ADD COLUMN Station TEXT;
