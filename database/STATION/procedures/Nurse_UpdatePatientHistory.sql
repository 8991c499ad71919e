-- The admitting diagnosis and chief complaints of the admission, or of the out-patient visit when the number is a
-- visit's, and its diet when a diet code is given (an empty code keeps the diet ordered). A visit's diet is kept
-- where the diet posting keeps it.
CREATE PROCEDURE Nurse_UpdatePatientHistory @IdNum, @DietID, @AdmDiagnosis, @ChiefComplaint AS
INSERT INTO PATIENT_DATA.tbPatientHistory (IDNum)
SELECT @IdNum WHERE EXISTS (SELECT 1 FROM PATIENT_DATA.tbPatient WHERE IDNum = @IdNum)
                AND NOT EXISTS (SELECT 1 FROM PATIENT_DATA.tbPatientHistory WHERE IDNum = @IdNum);
UPDATE PATIENT_DATA.tbPatientHistory SET AdmDiagnosis = @AdmDiagnosis, ChiefComplaint = @ChiefComplaint
WHERE IDNum = @IdNum;
INSERT INTO PATIENT_DATA.tbOutPatientHistory (IDNum)
SELECT @IdNum WHERE EXISTS (SELECT 1 FROM PATIENT_DATA.tbOutPatient WHERE IDNum = @IdNum)
                AND NOT EXISTS (SELECT 1 FROM PATIENT_DATA.tbOutPatientHistory WHERE IDNum = @IdNum);
UPDATE PATIENT_DATA.tbOutPatientHistory SET AdmDiagnosis = @AdmDiagnosis, ChiefComplaint = @ChiefComplaint
WHERE IDNum = @IdNum;
INSERT INTO PATIENT_DATA.tbPatient2 (IDNum)
SELECT @IdNum WHERE IFNULL(@DietID, '') <> ''
                AND EXISTS (SELECT 1 FROM PATIENT_DATA.tbOutPatient WHERE IDNum = @IdNum)
                AND NOT EXISTS (SELECT 1 FROM PATIENT_DATA.tbPatient2 WHERE IDNum = @IdNum);
UPDATE PATIENT_DATA.tbPatient2 SET DietID = @DietID WHERE IDNum = @IdNum AND IFNULL(@DietID, '') <> '';
