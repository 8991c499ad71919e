-- The emergency-room visit of 2612014: its charges and the deposit paid there.
INSERT INTO tbBillOPDailyOut (IDNum, RefNum, ChargeSlip, RevenueID, ItemID, Amount, TransDate) VALUES
    ('2612140B', 'ER-0071', 'ER-0071', 'ER', 'ERCONSULT', 1200, DATEADD('hour', -13, GETDATE())),
    ('2612140B', 'ER-0071', 'ER-0071', 'XR', 'XR-SKULL', 850.50, DATEADD('hour', -12, GETDATE()));
INSERT INTO tbBillPayments (IDNum, ORNumber, PaymentDate, PaymentType, Amount, UserID) VALUES
    ('2612140B', 'OR-55012', DATEADD('hour', -12, GETDATE()), 'CASH', 1000, 'CASH01');
