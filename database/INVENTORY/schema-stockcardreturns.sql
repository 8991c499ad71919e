-- Returns of issued items. A return is a stock-card line on the charge slip of the issue, with negative quantity
-- and amount and the credit memo number; its reason is kept on the line.
ALTER TABLE tbInvStockCard ADD COLUMN Remarks TEXT;
CREATE INDEX ixInvStockCardSlipItem ON tbInvStockCard (IdNum, RefNum, ItemID);

-- A return request names the line of the issue it returns and the credit memo it goes under.
ALTER TABLE tbPharmaCommunication ADD COLUMN HospNum TEXT COLLATE NOCASE;
ALTER TABLE tbPharmaCommunication ADD COLUMN ChargeSlip TEXT COLLATE NOCASE;
ALTER TABLE tbPharmaCommunication ADD COLUMN QtyIssued NUMERIC;
ALTER TABLE tbPharmaCommunication ADD COLUMN Amount MONEY;
ALTER TABLE tbPharmaCommunication ADD COLUMN CreditMemo TEXT COLLATE NOCASE;
ALTER TABLE tbPharmaCommunication ADD COLUMN StationCode TEXT COLLATE NOCASE;
ALTER TABLE tbPharmaCommunication ADD COLUMN Remarks TEXT;
CREATE INDEX ixPharmaCommunicationSlip ON tbPharmaCommunication (IDNum, ChargeSlip, ItemID);
