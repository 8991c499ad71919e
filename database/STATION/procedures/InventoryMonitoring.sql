CREATE PROCEDURE InventoryMonitoring @LocationID, @DateFrom, @DateTo AS
DELETE FROM tbInventoryMonitoring WHERE Hostname = HOST_NAME() AND LocationID = @LocationID;
-- The stock card of the location: a row without a patient is a delivery, a patient's row an issue (negative: a
-- return). The period's ending is today's stock less what moved after the period.
INSERT INTO tbInventoryMonitoring (Hostname, LocationID, ItemID, Description, Unit, Beginning, Received, Issued, Returned,
                                   Ending)
SELECT HOST_NAME(), @LocationID, S.ItemID, ISNULL(M.Description, S.ItemID), ISNULL(M.Unit, ''),
       S.OnHand - ISNULL(A.Received, 0) + ISNULL(A.Issued, 0) - ISNULL(A.Returned, 0)
                - ISNULL(W.Received, 0) + ISNULL(W.Issued, 0) - ISNULL(W.Returned, 0),
       ISNULL(W.Received, 0), ISNULL(W.Issued, 0), ISNULL(W.Returned, 0),
       S.OnHand - ISNULL(A.Received, 0) + ISNULL(A.Issued, 0) - ISNULL(A.Returned, 0)
FROM INVENTORY..tbInvStock S
LEFT JOIN INVENTORY..tbInvMaster M ON M.ItemID = S.ItemID
LEFT JOIN (SELECT ItemID,
                  SUM(CASE WHEN IdNum IS NULL THEN Quantity ELSE 0 END) AS Received,
                  SUM(CASE WHEN IdNum IS NOT NULL AND Quantity > 0 THEN Quantity ELSE 0 END) AS Issued,
                  SUM(CASE WHEN IdNum IS NOT NULL AND Quantity < 0 THEN -Quantity ELSE 0 END) AS Returned
           FROM INVENTORY..tbInvStockCard
           WHERE LocationID = @LocationID AND TransDate >= CONVERT(datetime, @DateFrom)
             AND TransDate < DATEADD(day, 1, CONVERT(datetime, @DateTo))
           GROUP BY ItemID) W ON W.ItemID = S.ItemID
LEFT JOIN (SELECT ItemID,
                  SUM(CASE WHEN IdNum IS NULL THEN Quantity ELSE 0 END) AS Received,
                  SUM(CASE WHEN IdNum IS NOT NULL AND Quantity > 0 THEN Quantity ELSE 0 END) AS Issued,
                  SUM(CASE WHEN IdNum IS NOT NULL AND Quantity < 0 THEN -Quantity ELSE 0 END) AS Returned
           FROM INVENTORY..tbInvStockCard
           WHERE LocationID = @LocationID AND TransDate >= DATEADD(day, 1, CONVERT(datetime, @DateTo))
           GROUP BY ItemID) A ON A.ItemID = S.ItemID
WHERE S.LocationID = @LocationID;
