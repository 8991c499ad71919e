-- The patient's allergies replaced by the five codes and the other allergies given.
CREATE PROCEDURE Nurse_Save_Allergy @Hospnum, @Allergy1, @Allergy2, @Allergy3, @Allergy4, @Allergy5, @Others AS
INSERT OR REPLACE INTO PATIENT_DATA.tbMasterAllergies (Hospnum, AllergyID1, AllergyID2, AllergyID3, AllergyID4,
                                                       AllergyID5, Others)
VALUES (@Hospnum, @Allergy1, @Allergy2, @Allergy3, @Allergy4, @Allergy5, @Others);
