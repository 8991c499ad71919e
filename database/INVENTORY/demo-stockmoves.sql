-- The inventory keeps each location's stock from its stock card: every line takes its quantity off the location's
-- OnHand (an issue), or puts it back (a revocation or a return, whose quantity is negative). Made after the demo's
-- stock figures and card lines above, which already agree with each other.
CREATE TRIGGER trInvStockCardMovesStock AFTER INSERT ON tbInvStockCard
BEGIN
    UPDATE tbInvStock SET OnHand = OnHand - NEW.Quantity WHERE LocationID = NEW.LocationID AND ItemID = NEW.ItemID;
END;
