-- What the tank record keeps beyond the open flag: the slip that opened it with its quantity and unit price, who
-- opened and closed it and when, and the pipe oxygen the database computed at closing.
ALTER TABLE tbOpenClosetank ADD COLUMN Refnum TEXT COLLATE NOCASE;
ALTER TABLE tbOpenClosetank ADD COLUMN HospNum TEXT COLLATE NOCASE;
ALTER TABLE tbOpenClosetank ADD COLUMN StationCode TEXT COLLATE NOCASE;
ALTER TABLE tbOpenClosetank ADD COLUMN Quantity NUMERIC;
ALTER TABLE tbOpenClosetank ADD COLUMN Amount MONEY;
ALTER TABLE tbOpenClosetank ADD COLUMN OpenedBy TEXT;
ALTER TABLE tbOpenClosetank ADD COLUMN ClosingTime TEXT;
ALTER TABLE tbOpenClosetank ADD COLUMN CloseBy TEXT;
ALTER TABLE tbOpenClosetank ADD COLUMN ConsumedHours NUMERIC;
CREATE INDEX ixOpenClosetankRefnum ON tbOpenClosetank (IDNum, Refnum);
