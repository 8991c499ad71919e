CREATE PROCEDURE Nurse_GetExamAmount @DepartmentCode, @RoomClass, @ExamCode, @RateKind = NULL AS
-- The exam's price for the room class; with the rate kind 'ICU' the ICU rate whatever the class.
SELECT CASE WHEN @RateKind = 'ICU' THEN ICURate
            ELSE CASE upper(@RoomClass) WHEN 'A' THEN RateA WHEN 'B' THEN RateB WHEN 'C' THEN RateC WHEN 'D' THEN RateD
                                        WHEN 'E' THEN RateE WHEN 'F' THEN RateF WHEN 'G' THEN RateG WHEN 'H' THEN RateH
                 END END AS Amount
FROM BUILD_FILE.tbCoOtherRevenue WHERE OtherSectionID = @DepartmentCode AND OtherRevenueID = @ExamCode;
