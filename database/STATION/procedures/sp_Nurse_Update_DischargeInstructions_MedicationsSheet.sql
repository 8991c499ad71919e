CREATE PROCEDURE sp_Nurse_Update_DischargeInstructions_MedicationsSheet @IdNum, @Instructions, @Medications, @UserID, @UpdatedBy, @CheckUpTo, @CheckUpInOn, @Changed, @TransNum, @Diet = NULL AS
-- One sheet per admission: the first save writes it, every later one (whatever sheet number it carries) rewrites
-- it, so a save repeated after a failure never leaves two sheets. The older window sends no diet: it keeps the
-- stored one.
INSERT INTO tbNurseDischargeInstructions (IDNum, UserID, TransDate)
SELECT @IdNum, @UserID, GETDATE()
WHERE NOT EXISTS (SELECT 1 FROM tbNurseDischargeInstructions WHERE IDNum = @IdNum);
UPDATE tbNurseDischargeInstructions
SET Instructions = @Instructions, Medications = @Medications, CheckUpTo = @CheckUpTo, CheckUpInOn = @CheckUpInOn,
    Diet = CASE WHEN @Diet IS NULL THEN Diet ELSE @Diet END, Changed = @Changed, UpdatedBy = @UpdatedBy,
    UpdatedDate = GETDATE()
WHERE IDNum = @IdNum;
