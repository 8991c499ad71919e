-- One administration of a posted medicine, added to what was given of it.
CREATE PROCEDURE sp_Nurse_Save_Patient_AdministeredMedicines @IdNum, @DrugCode, @Quantity, @RequestNum,
    @AdministeredDate, @AdministeredBy, @EncodedBy, @TransRequestNum, @Remarks AS
INSERT INTO tbNurse_AdministeredMedicines (IDNum, DrugID, Quantity, RequestNum, AdministeredDate, AdministeredBy,
                                           EncodedBy, TransRequestNum, Remarks, TransDate)
VALUES (@IdNum, @DrugCode, @Quantity, CAST(@RequestNum AS INTEGER), @AdministeredDate, @AdministeredBy, @EncodedBy,
        @TransRequestNum, @Remarks, GETDATE());
UPDATE tbNursePatientMedicines SET QtyAdministered = QtyAdministered + @Quantity
WHERE RequestNum = CAST(@RequestNum AS INTEGER);
