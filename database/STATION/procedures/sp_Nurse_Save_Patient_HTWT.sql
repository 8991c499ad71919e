-- The patient's height (cm) and weight (kg) on the admission's history.
CREATE PROCEDURE sp_Nurse_Save_Patient_HTWT @IdNum, @Height, @Weight AS
INSERT INTO PATIENT_DATA.tbPatientHistory (IDNum)
SELECT @IdNum WHERE NOT EXISTS (SELECT 1 FROM PATIENT_DATA.tbPatientHistory WHERE IDNum = @IdNum);
UPDATE PATIENT_DATA.tbPatientHistory SET Height = @Height, Weight = @Weight WHERE IDNum = @IdNum;
