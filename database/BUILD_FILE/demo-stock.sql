UPDATE tbCoDoctorBill SET Description = CASE DoctorID WHEN '103' THEN 'Attending physician per day'
                                                      WHEN '112' THEN 'Intensivist consultation' ELSE 'Professional fee' END;
INSERT INTO tbCoDoctorBill (DoctorID, Status, Amount, Description) VALUES
    ('103', 1, 3500, 'Consultation'),
    ('103', 1, 12000, 'Central line insertion'),
    ('103', 0, 9000, 'Old schedule: intubation');

INSERT INTO tbCoRevenueCode (RevenueID, Description, LocationID, StockCardRevenueID) VALUES
    ('OX', 'Oxygen', NULL, NULL),
    ('SN', 'Special Nurses', NULL, NULL);

INSERT INTO tbCoOtherRevenue (OtherSectionID, OtherRevenueID, Description, RateA, RateB, RateC, RateD, RateE, RateF, RateG,
                              RateH, ICURate, HMORate, HMOICURate, FixRate) VALUES
    ('OX', 'OXTK', 'Oxygen tank (per 100 PSI)', 400, 420, 440, 460, 480, 350, 430, 380, 470, 380, 450, 'Y'),
    ('OX', 'OXCN', 'Oxygen by nasal cannula per hour', 60, 65, 70, 75, 80, 50, 68, 58, 78, 58, 72, 'Y');
UPDATE tbCoOtherRevenue SET FixRate = 'Y' WHERE FixRate IS NULL;

-- PRN is the dosage the pharmacy window proposes for a brand at hospitals that list by generic name.
INSERT INTO tbCoDosage (DosageID, Dosage, Frequency) VALUES
    ('OD', 'Once a day', '1'),
    ('BID', 'Twice a day', '2'),
    ('TID', 'Three times a day', '3'),
    ('Q6', 'Every 6 hours', '4'),
    ('PRN', 'PRN, as needed', '1');

-- The unit's own services (equipment and procedures at the bedside), apart from the ICU stock room.
INSERT INTO tbCoRevenueCode (RevenueID, Description, LocationID, StockCardRevenueID) VALUES
    ('IE', 'ICU Equipment and Procedures', NULL, NULL);
INSERT INTO tbCoOtherRevenue (OtherSectionID, OtherRevenueID, Description, RateA, RateB, RateC, RateD, RateE, RateF, RateG,
                              RateH, ICURate, HMORate, HMOICURate, FixRate)
SELECT 'IE', OtherRevenueID, Description, RateA, RateB, RateC, RateD, RateE, RateF, RateG, RateH, ICURate, HMORate,
       HMOICURate, FixRate
FROM tbCoOtherRevenue WHERE OtherSectionID = 'IC';
INSERT INTO tbCoOtherRevenue (OtherSectionID, OtherRevenueID, Description, RateA, RateB, RateC, RateD, RateE, RateF, RateG,
                              RateH, ICURate, HMORate, HMOICURate, FixRate) VALUES
    ('IE', 'NURS', 'Bedside nursing procedure', 500, 520, 540, 560, 580, 450, 530, 480, 570, 480, 550, 'N');
