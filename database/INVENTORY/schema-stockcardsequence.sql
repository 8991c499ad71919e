-- A stock-card line's own number, so a package can be tagged on the line just written.
ALTER TABLE tbInvStockCard ADD COLUMN SequenceNumber INTEGER;
CREATE INDEX ixInvStockCardSequence ON tbInvStockCard (SequenceNumber);
CREATE TRIGGER trInvStockCardSequence AFTER INSERT ON tbInvStockCard WHEN NEW.SequenceNumber IS NULL
BEGIN
    UPDATE tbInvStockCard SET SequenceNumber = NEW.rowid WHERE rowid = NEW.rowid;
END;
