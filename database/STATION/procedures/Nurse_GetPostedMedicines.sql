-- The station's server gathers the admission's posted medicines for the clinical summary before the confinement
-- service reads them; here the service reads the charges itself, so the call only answers the admission asked.
CREATE PROCEDURE Nurse_GetPostedMedicines @IdNum AS
SELECT @IdNum AS IDNum;
