INSERT INTO tbCAPDWare_Invent (ItemID, TransType) VALUES
    ('CAPD1', 'ZPACKAGE AND CASERATE'),
    ('MED02', 'REGULAR');

INSERT INTO tbCAPDTransactions (HospNum, TransDate, PackageType, Description) VALUES
    ('00100013', DATEADD('day', -40, GETDATE()), 'ZFIRST', 'Z-package first month: 90 bags issued'),
    ('00100013', DATEADD('day', -10, GETDATE()), 'ZFIRST', 'Z-package first month: 30 bags issued');
