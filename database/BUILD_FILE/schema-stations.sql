-- The hospital's nursing stations, as the code lookup lists them.
CREATE TABLE tbCoStation (
    StationID TEXT PRIMARY KEY COLLATE NOCASE,
    Station   TEXT,
    Status    TEXT NOT NULL DEFAULT 'A'
);
