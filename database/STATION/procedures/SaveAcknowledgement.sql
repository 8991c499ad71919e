CREATE PROCEDURE SaveAcknowledgement @IdNum, @UserID AS
-- The unit takes the new patient in; from now on the patient is on the unit's list.
INSERT INTO tbNurseNewPatientAcknowledgement (IDNum, AcknowledgedBy, AcknowledgedDate)
SELECT @IdNum, @UserID, GETDATE()
WHERE NOT EXISTS (SELECT 1 FROM tbNurseNewPatientAcknowledgement WHERE IDNum = @IdNum);
