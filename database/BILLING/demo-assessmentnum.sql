-- The billing office has given out assessment numbers up to AS56.
UPDATE tbAssessmentNum SET AssessmentNum = 57;
