-- The hospital's name for when a tank or pipe was opened.
ALTER TABLE tbOpenClosetank ADD COLUMN OpeningTime TEXT GENERATED ALWAYS AS (OpenDate) VIRTUAL;
