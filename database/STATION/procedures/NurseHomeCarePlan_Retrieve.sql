CREATE PROCEDURE NurseHomeCarePlan_Retrieve @IdNum AS
-- The admission's home care plan with the description of the template it started from.
SELECT H.ActivityLevel AS Activitylevel, H.DietInstruction AS dietinstruction, H.Consideration AS consideration,
       H.WhatToObserve AS whattoobserve, H.Treatment AS treatment, H.ReceivedBy AS receivedby,
       H.GuardianName AS guardianname, H.DischargeNurse AS dischargenurse, H.DocDate AS docdate,
       H.ReceivedDate AS receiveddate, H.DescriptionID AS descriptionid, T.Description AS Description
FROM tbNurseHomeCarePlan H
LEFT JOIN tbHCPInterpretation T ON T.Code = H.DescriptionID
WHERE H.IDNum = @IdNum;
