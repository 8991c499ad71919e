-- The patient's height (cm) and weight (kg) on the history of the admission, or of the out-patient visit when the
-- number is a visit's.
CREATE PROCEDURE sp_Nurse_Save_Patient_HTWT @IdNum, @Height, @Weight AS
INSERT INTO PATIENT_DATA.tbPatientHistory (IDNum)
SELECT @IdNum WHERE EXISTS (SELECT 1 FROM PATIENT_DATA.tbPatient WHERE IDNum = @IdNum)
                AND NOT EXISTS (SELECT 1 FROM PATIENT_DATA.tbPatientHistory WHERE IDNum = @IdNum);
UPDATE PATIENT_DATA.tbPatientHistory SET Height = @Height, Weight = @Weight WHERE IDNum = @IdNum;
INSERT INTO PATIENT_DATA.tbOutPatientHistory (IDNum)
SELECT @IdNum WHERE EXISTS (SELECT 1 FROM PATIENT_DATA.tbOutPatient WHERE IDNum = @IdNum)
                AND NOT EXISTS (SELECT 1 FROM PATIENT_DATA.tbOutPatientHistory WHERE IDNum = @IdNum);
UPDATE PATIENT_DATA.tbOutPatientHistory SET Height = @Height, Weight = @Weight WHERE IDNum = @IdNum;
