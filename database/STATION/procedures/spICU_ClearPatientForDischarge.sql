CREATE PROCEDURE spICU_ClearPatientForDischarge @IdNum, @UserID, @Remarks AS
-- The unit clears the patient for discharge; a notice already cleared keeps its first clearance.
UPDATE tbNurseDischargeNotice SET ClearDate = GETDATE(), ClearedBy = @UserID, ClearRemarks = @Remarks
WHERE IDNum = @IdNum AND RecordStatus = 'P' AND ClearDate IS NULL;
