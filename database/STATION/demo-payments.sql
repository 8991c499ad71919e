-- The demo's assessments carry their keys and departments as the assessment windows write them.
UPDATE tbCashAssessment SET AssessID = rowid, RevenueID = AssessmentType, Quantity = '1', UserID = 'N1002'
WHERE AssessID IS NULL;
UPDATE tbCashAssessment SET ItemID = 'CBC1', Description = 'Complete blood count' WHERE RevenueID = 'LB';
UPDATE tbCashAssessment SET ItemID = 'MVEN', Description = 'Mechanical Ventilator per day' WHERE RevenueID = 'IC';
