-- The standard credit-memo remarks of the unit.
INSERT INTO tbNurseCMRemarks (RemarksCode, Remarks, RemarksType, SortOrder, Status) VALUES
    ('CM01', 'ITEM NOT USED', 2, 1, 'A'),
    ('CM02', 'WRONG PATIENT CHARGED', 2, 2, 'A'),
    ('CM03', 'DUPLICATE REQUEST', 2, 3, 'A'),
    ('CM04', 'ORDER CANCELLED BY DOCTOR', 2, 4, 'A'),
    ('CM05', 'EXCESS QUANTITY', 2, 5, 'A'),
    ('CM06', 'PATIENT DISCHARGED', 2, 6, 'A'),
    ('CM07', 'WRONG ITEM REQUESTED', 2, 7, 'I'),
    ('RT01', 'PATIENT REFUSED', 1, 1, 'A');
