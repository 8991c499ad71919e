INSERT INTO tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, UserID) VALUES
    ('2612001', 'ICU-0001201', 'IC', 'MVEN', 3, 10800, DATEADD('day', -2, GETDATE()), 'N1001'),
    ('2612001', 'ICU-0001202', 'LB', 'ABG1', 2, 2900, DATEADD('day', -2, GETDATE()), 'N1001'),
    ('2612001', 'PH-100231', 'PH', 'MED02', 2, 900, DATEADD('day', -2, GETDATE()), 'N1002'),
    ('2612002', 'ICU-0001210', 'LB', 'CBC1', 1, 330, DATEADD('day', -1, GETDATE()), 'N1001'),
    ('2612004', 'ICU-0001215', 'IC', 'CVPM', 1, 9250.5, DATEADD('hour', -10, GETDATE()), 'N1002');

INSERT INTO tbBillOPDailyOut (IDNum, RefNum, ChargeSlip, RevenueID, ItemID, Amount, TransDate) VALUES
    ('2612050B', 'OPD-0000451', 'CS-0009931', 'LB', 'CBC1', 250, DATEADD('hour', -2, GETDATE()));
