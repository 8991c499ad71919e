-- The admitting diagnosis and chief complaints of the admission, and its diet when a diet code is given (an empty
-- code keeps the diet ordered).
CREATE PROCEDURE Nurse_UpdatePatientHistory @IdNum, @DietID, @AdmDiagnosis, @ChiefComplaint AS
INSERT INTO PATIENT_DATA.tbPatientHistory (IDNum)
SELECT @IdNum WHERE NOT EXISTS (SELECT 1 FROM PATIENT_DATA.tbPatientHistory WHERE IDNum = @IdNum);
UPDATE PATIENT_DATA.tbPatientHistory SET AdmDiagnosis = @AdmDiagnosis, ChiefComplaint = @ChiefComplaint
WHERE IDNum = @IdNum;
UPDATE PATIENT_DATA.tbPatient2 SET DietID = @DietID WHERE IDNum = @IdNum AND IFNULL(@DietID, '') <> '';
