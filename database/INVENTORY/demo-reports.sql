-- Two months of the unit's own stock rooms: deliveries (no patient) and issues to patients (negative: returns).
-- Deliveries about match what the unit uses, so that today's stock less the period's movement never falls below
-- nothing on any day of the two months.
UPDATE tbInvLocation SET LOCATION = Description;
WITH days(d) AS (SELECT -59 UNION ALL SELECT d + 1 FROM days WHERE d < 0),
    items(k, LocationID, ItemID, Delivery, Every, Daily, Price) AS (VALUES
        (1, 'ICUPH', 'MED01', 80, 14, 6, 8.75), (2, 'ICUPH', 'MED02', 30, 10, 3, 470),
        (3, 'ICUPH', 'MED03', 14, 7, 2, 650), (4, 'ICUPH', 'MED05', 20, 9, 2, 390),
        (5, 'ICUSTK', 'CSR01', 210, 7, 30, 21.5), (6, 'ICUSTK', 'CSR03', 6, 15, 1, 510))
INSERT INTO tbInvStockCard (RefNum, IdNum, ItemID, LocationID, Quantity, Amount, CreditMemoNum, TransDate)
SELECT CASE WHEN r.kind = 'R' THEN 'RR-' ELSE 'IS-' END || printf('%05d', (days.d + 60) * 10 + items.k),
       CASE WHEN r.kind = 'R' THEN NULL ELSE '2612011' END, items.ItemID, items.LocationID,
       CASE WHEN r.kind = 'R' THEN items.Delivery WHEN r.kind = 'T' THEN -1 ELSE items.Daily END,
       CASE WHEN r.kind = 'R' THEN 0 WHEN r.kind = 'T' THEN -items.Price ELSE items.Daily * items.Price END,
       CASE WHEN r.kind = 'T' THEN 'CM-' || printf('%05d', (days.d + 60) * 10 + items.k) END,
       DATEADD('minute', days.d * 1440 - 60 - items.k * 45 - CASE r.kind WHEN 'R' THEN 0 WHEN 'I' THEN 90 ELSE 200 END,
               GETDATE())
FROM days CROSS JOIN items
JOIN (SELECT 'R' AS kind UNION ALL SELECT 'I' UNION ALL SELECT 'T') r
  ON (r.kind = 'R' AND (days.d + 60) % items.Every = 0) OR r.kind = 'I' OR (r.kind = 'T' AND (days.d + 60) % 11 = items.k);
