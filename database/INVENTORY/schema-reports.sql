-- The name the stock reports print for a location.
ALTER TABLE tbInvLocation ADD COLUMN LOCATION TEXT;
