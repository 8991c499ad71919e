CREATE PROCEDURE sp_ICU_AssessmentEntry @HospNum, @IdNum, @PatientName, @AssessDate, @ItemID, @Quantity, @RefNum,
    @Amount, @UserID, @RevenueID, @RequestDocCode, @RequestDocName, @Remarks = NULL, @SpecimenID = NULL AS
-- One assessed item. The cash and clinical assessments of the unit are of kind "IC", a walk-in's of kind "CASH".
-- The item's name is kept as the catalogues give it now, so the slip and the list read the same later.
INSERT INTO tbCashAssessment (AssessID, IDNum, HospNum, PatientName, RefNum, AssessmentType, RevenueID, ItemID,
                              Description, Quantity, Amount, ORNumber, RecordStatus, AssessDate, UserID,
                              RequestDocCode, RequestDocName, Remarks, SpecimenID)
SELECT COALESCE((SELECT MAX(AssessID) FROM tbCashAssessment), 0) + 1, @IdNum, @HospNum, @PatientName, @RefNum,
       CASE WHEN @IdNum = 'CASH' THEN 'CASH' ELSE 'IC' END, @RevenueID, @ItemID,
       COALESCE((SELECT Description FROM BUILD_FILE.tbCoOtherRevenue
                 WHERE OtherSectionID = TRIM(@RevenueID) AND OtherRevenueID = TRIM(@ItemID)),
                (SELECT Lastname || ', ' || Firstname FROM BUILD_FILE.tbCoDoctor
                 WHERE TRIM(@RevenueID) = 'MD' AND DoctorID = TRIM(@ItemID)),
                (SELECT Description FROM INVENTORY.tbInvPackage WHERE PackageID = TRIM(@ItemID)),
                (SELECT Description FROM INVENTORY.tbInvMaster WHERE ItemID = TRIM(@ItemID)), @ItemID),
       @Quantity, CAST(@Amount AS NUMERIC), NULL, '', COALESCE(CONVERT(datetime, @AssessDate), GETDATE()), @UserID, @RequestDocCode, @RequestDocName,
       @Remarks, @SpecimenID;
-- The cashier takes the item from billing's out-patient daily out, under the assessment's number: a number billing
-- holds is never given again.
INSERT INTO BILLING..tbBillOPDailyOut (IDNum, ChargeSlip, RevenueID, ItemID, Amount, TransDate)
VALUES (@IdNum, @RefNum, @RevenueID, @ItemID, CAST(@Amount AS NUMERIC), GETDATE());
