CREATE PROCEDURE Save_Nurse_HomeCarePlan @IdNum, @PatientName, @Age, @PlanDate, @ActivityLevel, @DietInstruction, @Treatment, @WhatToObserve, @Consideration, @DescriptionID, @FollowUpDoctor, @DocDate, @ReceivedBy, @ReceivedDate, @GuardianName, @DischargeNurse, @UserID AS
-- One plan per admission: a later save replaces it.
DELETE FROM tbNurseHomeCarePlan WHERE IDNum = @IdNum;
INSERT INTO tbNurseHomeCarePlan (IDNum, PatientName, Age, PlanDate, ActivityLevel, DietInstruction, Treatment,
    WhatToObserve, Consideration, DescriptionID, FollowUpDoctor, DocDate, ReceivedBy, ReceivedDate, GuardianName,
    DischargeNurse, UserID, TransDate)
VALUES (@IdNum, @PatientName, @Age, @PlanDate, @ActivityLevel, @DietInstruction, @Treatment, @WhatToObserve,
    @Consideration, @DescriptionID, @FollowUpDoctor, @DocDate, @ReceivedBy, @ReceivedDate, @GuardianName,
    @DischargeNurse, @UserID, GETDATE());
