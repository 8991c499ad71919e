-- Bed ICU-07's posted medicines as the administration record has taken them in, with what the nurses gave; the
-- last issue (norepinephrine) is taken in when the record is first opened.
INSERT INTO tbNursePatientMedicines (IDNum, ItemID, RequestDate, QtyRequested, QtyAdministered, Dosage, StockSequence,
                                     StockRefNum) VALUES
    ('2612007', 'MED01', DATEADD('hour', -50, GETDATE()), 8, 4, 'Q6H', 90001, 'PH-100240'),
    ('2612007', 'MED05', DATEADD('hour', -49, GETDATE()), 3, 1, 'PRN', 90002, 'PH-100241');
INSERT INTO tbNurse_AdministeredMedicines (IDNum, DrugID, Quantity, RequestNum, AdministeredDate, AdministeredBy,
                                           EncodedBy, TransRequestNum, Remarks, TransDate)
SELECT '2612007', m.ItemID, g.Quantity, m.RequestNum, DATEADD('hour', g.HoursAgo, GETDATE()), g.Nurse, g.Nurse,
       m.RequestNum, g.Remarks, DATEADD('minute', 5, DATEADD('hour', g.HoursAgo, GETDATE()))
FROM (SELECT 90001 AS Seq, 1 AS Quantity, -48 AS HoursAgo, 'N1001' AS Nurse, 'For fever 38.6' AS Remarks
      UNION ALL SELECT 90001, 1, -42, 'N1002', ''
      UNION ALL SELECT 90001, 1, -36, 'N1002', ''
      UNION ALL SELECT 90001, 1, -30, 'N1001', 'Afebrile'
      UNION ALL SELECT 90002, 1, -47, 'N1001', 'Agitated, pulling lines') g
JOIN tbNursePatientMedicines m ON m.StockSequence = g.Seq;
