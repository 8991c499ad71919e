-- The quantity the patient brought and the doctor's order date of a posted medicine.
CREATE PROCEDURE sp_Nurse_Update_PatientMedicines @RequestNum, @QtyFromPatient, @OrderDate, @UserID AS
UPDATE tbNursePatientMedicines SET QtyFromPatient = @QtyFromPatient, OrderDate = @OrderDate, UpdatedBy = @UserID
WHERE RequestNum = CAST(@RequestNum AS INTEGER);
