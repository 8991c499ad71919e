-- Who posted a ward's stock line, from which room and station, under which revenue: the station's posted-charges
-- list shows these lines beside its service charges, so a drug is not posted twice.
ALTER TABLE tbInvStockCard ADD COLUMN HospNum TEXT COLLATE NOCASE;
ALTER TABLE tbInvStockCard ADD COLUMN UserID TEXT;
ALTER TABLE tbInvStockCard ADD COLUMN RoomID TEXT COLLATE NOCASE;
ALTER TABLE tbInvStockCard ADD COLUMN StationCode TEXT COLLATE NOCASE;
ALTER TABLE tbInvStockCard ADD COLUMN RevenueID TEXT COLLATE NOCASE;
-- How a medicine was posted to be given ("TID"); its revocation carries the same.
ALTER TABLE tbInvStockCard ADD COLUMN DosageID TEXT COLLATE NOCASE;
