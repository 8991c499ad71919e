-- Ramon Santos (00100001) has a fund from his employer's welfare programme; an earlier stay used part of it.
-- His present bill carries the insurer's share and a senior citizen's discount.
INSERT INTO tbParsCDFTransaction (HospNum, TransDate, Amount, Remarks) VALUES
    ('00100001', DATEADD('day', -120, GETDATE()), 15000, 'Employer welfare fund'),
    ('00100001', DATEADD('day', -4, GETDATE()), 5000, 'Employer welfare fund, top-up');
INSERT INTO tbParsCDFUtilized (HospNum, IDNum, TransDate, Amount) VALUES
    ('00100001', '2508114', DATEADD('day', -100, GETDATE()), 3000);
INSERT INTO tbBillCredit (IDNum, RevenueID, ItemID, Amount, DrCr, LGRP, TransDate) VALUES
    ('2612001', 'Z2', 'PHIC', -2500, 'C', 'D', DATEADD('day', -1, GETDATE())),
    ('2612001', 'SS', 'SS1', -500, 'C', 'D', DATEADD('day', -1, GETDATE()));

-- Rosa Navarro's bill, whose claim slip waits at the station.
INSERT INTO tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Quantity, Amount, TransDate, UserID) VALUES
    ('2612007', 'ICU-0001190', 'IC', 'MVEN', 5, 30000, DATEADD('day', -5, GETDATE()), 'N1002'),
    ('2612007', 'ICU-0001191', 'LB', 'ABG1', 3, 6450.75, DATEADD('day', -4, GETDATE()), 'N1002'),
    ('2612007', 'PH-100190', 'PH', 'MED04', 4, 8300, DATEADD('day', -4, GETDATE()), 'N1001'),
    ('2612007', 'CS-200190', 'CS', 'CSR04', 1, 2100, DATEADD('day', -3, GETDATE()), 'N1001'),
    ('2612007', 'ICU-0001192', 'XR', 'CXR1', 2, 1400, DATEADD('day', -2, GETDATE()), 'N1002');
