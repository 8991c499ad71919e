CREATE PROCEDURE Check_UnpaidAssessments @IdNum, @AssessmentType AS
-- Cash assessments of that kind not yet paid at the cashier and not revoked.
SELECT RefNum, Amount FROM tbCashAssessment
WHERE IDNum = @IdNum AND AssessmentType = @AssessmentType AND ISNULL(ORNumber, '') = ''
  AND ISNULL(RecordStatus, '') <> 'R';
