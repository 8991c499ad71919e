-- A new diet order for the dietary department; the admission's current diet, remarks and flags follow it. Stations
-- that do not counsel leave the last argument out and the counselling mark stays as it was.
CREATE PROCEDURE Nurse_AppendDiet @IdNum, @HospNum, @DietID, @OrderDate, @Remarks, @OrderedBy, @ExtraMeal,
    @ForCounselling = NULL AS
INSERT INTO tbNurseDietOrder (IDNum, HospNum, DietID, OrderDate, Remarks, OrderedBy, ExtraMeal, ForCounselling)
VALUES (@IdNum, @HospNum, @DietID, @OrderDate, @Remarks, @OrderedBy, @ExtraMeal, @ForCounselling);
INSERT INTO PATIENT_DATA.tbPatient2 (IDNum)
SELECT @IdNum WHERE NOT EXISTS (SELECT 1 FROM PATIENT_DATA.tbPatient2 WHERE IDNum = @IdNum);
UPDATE PATIENT_DATA.tbPatient2 SET DietID = @DietID, DietRemarks = @Remarks, ExtraMeal = @ExtraMeal,
    isDietCounseling = IFNULL(@ForCounselling, isDietCounseling)
WHERE IDNum = @IdNum;
