-- The unit's home care plan templates (one retired), and the sheet, take-home medicines and plan already written
-- for Ernesto Villanueva (2612005), who is cleared to go home.
INSERT INTO tbHCPInterpretation (Code, Description, Status, ActivityLevel, DietInstruction, Treatment, WhatToObserve,
                                 Consideration, StationID) VALUES
    ('HCP01', 'POST STROKE CARE', 1, 'Bed to chair with assistance; walk with a quad cane twice a day.',
     'Soft diet, low salt; thicken liquids; sit upright for every meal.',
     'Passive range-of-motion exercises three times a day; turn every two hours while in bed.',
     'New weakness, slurred speech, choking on food, fever above 38 C.',
     'Keep the floor free of rugs; a relative stays with the patient for the first two weeks.', 'ICU'),
    ('HCP02', 'POST MYOCARDIAL INFARCTION', 1, 'Walk 5 to 10 minutes three times a day; no lifting over 5 kg.',
     'Low fat, low salt diet; no more than 1.5 litres of fluid a day.',
     'Take the medicines at the same hours each day; check the pulse every morning.',
     'Chest pain, shortness of breath, swelling of the feet, fainting.',
     'No driving for four weeks; cardiac rehabilitation referral.', 'ICU'),
    ('HCP03', 'PNEUMONIA RECOVERY', 1, 'Rest; gradual return to daily activities.',
     'Full diet with plenty of fluids.', 'Deep-breathing and coughing exercises every two hours while awake.',
     'Fever, coloured sputum, difficulty of breathing.', 'Complete the full course of antibiotics.', 'ICU'),
    ('HCP04', 'POST STROKE CARE (OLD)', 0, 'Bed rest.', 'Soft diet.', NULL, NULL, NULL, 'ICU'),
    ('HCP11', 'POST OPERATIVE WOUND CARE', 1, 'Ambulate as tolerated.', 'Regular diet.', 'Clean the wound daily.',
     'Redness, discharge from the wound.', NULL, 'OR');

INSERT INTO tbNurseDischargeInstructions (IDNum, Instructions, Medications, CheckUpTo, CheckUpInOn, Diet, Changed,
                                          UserID, TransDate, UpdatedBy, UpdatedDate) VALUES
    ('2612005', 'Keep the head of the bed raised at 30 degrees. Give every meal sitting upright.',
     'Clopidogrel 75 mg once a day; Atorvastatin 40 mg at bedtime.', 'Gonzales, Paolo',
     strftime('%m/%d/%Y', DATEADD('day', 10, GETDATE())), 'Soft, low salt', 1, 'N1001',
     DATEADD('hour', -1, GETDATE()), 'N1001', DATEADD('hour', -1, GETDATE()));

INSERT INTO tbNurseDischargeMedications (IDNum, Drug, Dose, Frequency, Duration, TimeA, TimeB, TimeC, Remarks,
                                         Transdate, UserID) VALUES
    ('2612005', 'CLOPIDOGREL 75MG TAB', '75 mg', 'OD', '3 months', '8 AM', '', '', '', DATEADD('hour', -1, GETDATE()), 'N1001'),
    ('2612005', 'ATORVASTATIN 40MG TAB', '40 mg', 'HS', '3 months', '', '', '9 PM', '', DATEADD('hour', -1, GETDATE()), 'N1001'),
    ('2612005', 'AMLODIPINE 5MG TAB', '5 mg', 'OD', '1 month', '8 AM', '', '', '', DATEADD('hour', -1, GETDATE()), 'N1001');

INSERT INTO tbNurseHomeCarePlan (IDNum, PatientName, Age, PlanDate, ActivityLevel, DietInstruction, Treatment,
                                 WhatToObserve, Consideration, DescriptionID, FollowUpDoctor, DocDate, ReceivedBy,
                                 ReceivedDate, GuardianName, DischargeNurse, UserID, TransDate) VALUES
    ('2612005', 'Villanueva, Ernesto Sy', '77', date(GETDATE()),
     'Bed to chair with assistance; walk with a quad cane twice a day.',
     'Soft diet, low salt; thicken liquids; sit upright for every meal.',
     'Passive range-of-motion exercises three times a day; turn every two hours while in bed.',
     'New weakness, slurred speech, choking on food, fever above 38 C.',
     'Keep the floor free of rugs; a relative stays with the patient for the first two weeks.', 'HCP01',
     'Gonzales, Paolo', date(DATEADD('day', 10, GETDATE())), 'Teresa Villanueva', date(GETDATE()),
     'Teresa Villanueva', 'Maria Santos Dela Cruz', 'N1001', DATEADD('hour', -1, GETDATE()));
