-- The admission's doctors in the station's order: attending doctors 1 to 5, the admitting and the referring doctor,
-- attending doctors 6 to 15. An empty code clears the slot; NULL keeps the stored
-- doctor, for slots the station did not show. The update log dates every slot that changes. An out-patient visit
-- keeps its doctors on the visit.
CREATE PROCEDURE sp_Nurse_Update_Patient_Doctors @IdNum, @Dr1, @Dr2, @Dr3, @Dr4, @Dr5, @AdmittingDr, @ReferringDr, @Dr6, @Dr7, @Dr8, @Dr9, @Dr10, @Dr11, @Dr12, @Dr13, @Dr14, @Dr15 AS
INSERT INTO TBUPDATEDRLOGS (IDNUM)
SELECT @IdNum WHERE (EXISTS (SELECT 1 FROM PATIENT_DATA.tbPatient WHERE IDNum = @IdNum)
                 OR EXISTS (SELECT 1 FROM PATIENT_DATA.tbOutPatient WHERE IDNum = @IdNum))
                AND NOT EXISTS (SELECT 1 FROM TBUPDATEDRLOGS WHERE IDNUM = @IdNum);
UPDATE TBUPDATEDRLOGS SET
    DR2 = CASE WHEN @Dr2 IS NOT NULL AND IFNULL(NULLIF(@Dr2, ''), '') <> IFNULL((SELECT AttendingDr2 FROM PATIENT_DATA.tbPatient WHERE IDNum = @IdNum UNION ALL SELECT AttendingDr2 FROM PATIENT_DATA.tbOutPatient WHERE IDNum = @IdNum), '') THEN GETDATE() ELSE DR2 END,
    DR3 = CASE WHEN @Dr3 IS NOT NULL AND IFNULL(NULLIF(@Dr3, ''), '') <> IFNULL((SELECT AttendingDr3 FROM PATIENT_DATA.tbPatient WHERE IDNum = @IdNum UNION ALL SELECT AttendingDr3 FROM PATIENT_DATA.tbOutPatient WHERE IDNum = @IdNum), '') THEN GETDATE() ELSE DR3 END,
    DR4 = CASE WHEN @Dr4 IS NOT NULL AND IFNULL(NULLIF(@Dr4, ''), '') <> IFNULL((SELECT AttendingDr4 FROM PATIENT_DATA.tbPatient WHERE IDNum = @IdNum UNION ALL SELECT AttendingDr4 FROM PATIENT_DATA.tbOutPatient WHERE IDNum = @IdNum), '') THEN GETDATE() ELSE DR4 END,
    DR5 = CASE WHEN @Dr5 IS NOT NULL AND IFNULL(NULLIF(@Dr5, ''), '') <> IFNULL((SELECT AttendingDr5 FROM PATIENT_DATA.tbPatient WHERE IDNum = @IdNum UNION ALL SELECT AttendingDr5 FROM PATIENT_DATA.tbOutPatient WHERE IDNum = @IdNum), '') THEN GETDATE() ELSE DR5 END,
    DR16 = CASE WHEN @AdmittingDr IS NOT NULL AND IFNULL(NULLIF(@AdmittingDr, ''), '') <> IFNULL((SELECT AdmittingDr FROM PATIENT_DATA.tbPatient WHERE IDNum = @IdNum UNION ALL SELECT AdmittingDr FROM PATIENT_DATA.tbOutPatient WHERE IDNum = @IdNum), '') THEN GETDATE() ELSE DR16 END,
    DR17 = CASE WHEN @ReferringDr IS NOT NULL AND IFNULL(NULLIF(@ReferringDr, ''), '') <> IFNULL((SELECT ReferringDr FROM PATIENT_DATA.tbPatient WHERE IDNum = @IdNum UNION ALL SELECT ReferringDr FROM PATIENT_DATA.tbOutPatient WHERE IDNum = @IdNum), '') THEN GETDATE() ELSE DR17 END,
    DR6 = CASE WHEN @Dr6 IS NOT NULL AND IFNULL(NULLIF(@Dr6, ''), '') <> IFNULL((SELECT AttendingDr6 FROM PATIENT_DATA.tbPatient WHERE IDNum = @IdNum UNION ALL SELECT AttendingDr6 FROM PATIENT_DATA.tbOutPatient WHERE IDNum = @IdNum), '') THEN GETDATE() ELSE DR6 END,
    DR7 = CASE WHEN @Dr7 IS NOT NULL AND IFNULL(NULLIF(@Dr7, ''), '') <> IFNULL((SELECT AttendingDr7 FROM PATIENT_DATA.tbPatient WHERE IDNum = @IdNum UNION ALL SELECT AttendingDr7 FROM PATIENT_DATA.tbOutPatient WHERE IDNum = @IdNum), '') THEN GETDATE() ELSE DR7 END,
    DR8 = CASE WHEN @Dr8 IS NOT NULL AND IFNULL(NULLIF(@Dr8, ''), '') <> IFNULL((SELECT AttendingDr8 FROM PATIENT_DATA.tbPatient WHERE IDNum = @IdNum UNION ALL SELECT AttendingDr8 FROM PATIENT_DATA.tbOutPatient WHERE IDNum = @IdNum), '') THEN GETDATE() ELSE DR8 END,
    DR9 = CASE WHEN @Dr9 IS NOT NULL AND IFNULL(NULLIF(@Dr9, ''), '') <> IFNULL((SELECT AttendingDr9 FROM PATIENT_DATA.tbPatient WHERE IDNum = @IdNum UNION ALL SELECT AttendingDr9 FROM PATIENT_DATA.tbOutPatient WHERE IDNum = @IdNum), '') THEN GETDATE() ELSE DR9 END,
    DR10 = CASE WHEN @Dr10 IS NOT NULL AND IFNULL(NULLIF(@Dr10, ''), '') <> IFNULL((SELECT AttendingDr10 FROM PATIENT_DATA.tbPatient WHERE IDNum = @IdNum UNION ALL SELECT AttendingDr10 FROM PATIENT_DATA.tbOutPatient WHERE IDNum = @IdNum), '') THEN GETDATE() ELSE DR10 END,
    DR11 = CASE WHEN @Dr11 IS NOT NULL AND IFNULL(NULLIF(@Dr11, ''), '') <> IFNULL((SELECT AttendingDr11 FROM PATIENT_DATA.tbPatient WHERE IDNum = @IdNum UNION ALL SELECT AttendingDr11 FROM PATIENT_DATA.tbOutPatient WHERE IDNum = @IdNum), '') THEN GETDATE() ELSE DR11 END,
    DR12 = CASE WHEN @Dr12 IS NOT NULL AND IFNULL(NULLIF(@Dr12, ''), '') <> IFNULL((SELECT AttendingDr12 FROM PATIENT_DATA.tbPatient WHERE IDNum = @IdNum UNION ALL SELECT AttendingDr12 FROM PATIENT_DATA.tbOutPatient WHERE IDNum = @IdNum), '') THEN GETDATE() ELSE DR12 END,
    DR13 = CASE WHEN @Dr13 IS NOT NULL AND IFNULL(NULLIF(@Dr13, ''), '') <> IFNULL((SELECT AttendingDr13 FROM PATIENT_DATA.tbPatient WHERE IDNum = @IdNum UNION ALL SELECT AttendingDr13 FROM PATIENT_DATA.tbOutPatient WHERE IDNum = @IdNum), '') THEN GETDATE() ELSE DR13 END,
    DR14 = CASE WHEN @Dr14 IS NOT NULL AND IFNULL(NULLIF(@Dr14, ''), '') <> IFNULL((SELECT AttendingDr14 FROM PATIENT_DATA.tbPatient WHERE IDNum = @IdNum UNION ALL SELECT AttendingDr14 FROM PATIENT_DATA.tbOutPatient WHERE IDNum = @IdNum), '') THEN GETDATE() ELSE DR14 END,
    DR15 = CASE WHEN @Dr15 IS NOT NULL AND IFNULL(NULLIF(@Dr15, ''), '') <> IFNULL((SELECT AttendingDr15 FROM PATIENT_DATA.tbPatient WHERE IDNum = @IdNum UNION ALL SELECT AttendingDr15 FROM PATIENT_DATA.tbOutPatient WHERE IDNum = @IdNum), '') THEN GETDATE() ELSE DR15 END
WHERE IDNUM = @IdNum;
UPDATE PATIENT_DATA.tbPatient SET
    AttendingDr1 = CASE WHEN @Dr1 IS NULL THEN AttendingDr1 ELSE NULLIF(@Dr1, '') END,
    AttendingDr2 = CASE WHEN @Dr2 IS NULL THEN AttendingDr2 ELSE NULLIF(@Dr2, '') END,
    AttendingDr3 = CASE WHEN @Dr3 IS NULL THEN AttendingDr3 ELSE NULLIF(@Dr3, '') END,
    AttendingDr4 = CASE WHEN @Dr4 IS NULL THEN AttendingDr4 ELSE NULLIF(@Dr4, '') END,
    AttendingDr5 = CASE WHEN @Dr5 IS NULL THEN AttendingDr5 ELSE NULLIF(@Dr5, '') END,
    AdmittingDr = CASE WHEN @AdmittingDr IS NULL THEN AdmittingDr ELSE NULLIF(@AdmittingDr, '') END,
    ReferringDr = CASE WHEN @ReferringDr IS NULL THEN ReferringDr ELSE NULLIF(@ReferringDr, '') END,
    AttendingDr6 = CASE WHEN @Dr6 IS NULL THEN AttendingDr6 ELSE NULLIF(@Dr6, '') END,
    AttendingDr7 = CASE WHEN @Dr7 IS NULL THEN AttendingDr7 ELSE NULLIF(@Dr7, '') END,
    AttendingDr8 = CASE WHEN @Dr8 IS NULL THEN AttendingDr8 ELSE NULLIF(@Dr8, '') END,
    AttendingDr9 = CASE WHEN @Dr9 IS NULL THEN AttendingDr9 ELSE NULLIF(@Dr9, '') END,
    AttendingDr10 = CASE WHEN @Dr10 IS NULL THEN AttendingDr10 ELSE NULLIF(@Dr10, '') END,
    AttendingDr11 = CASE WHEN @Dr11 IS NULL THEN AttendingDr11 ELSE NULLIF(@Dr11, '') END,
    AttendingDr12 = CASE WHEN @Dr12 IS NULL THEN AttendingDr12 ELSE NULLIF(@Dr12, '') END,
    AttendingDr13 = CASE WHEN @Dr13 IS NULL THEN AttendingDr13 ELSE NULLIF(@Dr13, '') END,
    AttendingDr14 = CASE WHEN @Dr14 IS NULL THEN AttendingDr14 ELSE NULLIF(@Dr14, '') END,
    AttendingDr15 = CASE WHEN @Dr15 IS NULL THEN AttendingDr15 ELSE NULLIF(@Dr15, '') END
WHERE IDNum = @IdNum;
UPDATE PATIENT_DATA.tbOutPatient SET
    AttendingDr1 = CASE WHEN @Dr1 IS NULL THEN AttendingDr1 ELSE NULLIF(@Dr1, '') END,
    AttendingDr2 = CASE WHEN @Dr2 IS NULL THEN AttendingDr2 ELSE NULLIF(@Dr2, '') END,
    AttendingDr3 = CASE WHEN @Dr3 IS NULL THEN AttendingDr3 ELSE NULLIF(@Dr3, '') END,
    AttendingDr4 = CASE WHEN @Dr4 IS NULL THEN AttendingDr4 ELSE NULLIF(@Dr4, '') END,
    AttendingDr5 = CASE WHEN @Dr5 IS NULL THEN AttendingDr5 ELSE NULLIF(@Dr5, '') END,
    AdmittingDr = CASE WHEN @AdmittingDr IS NULL THEN AdmittingDr ELSE NULLIF(@AdmittingDr, '') END,
    ReferringDr = CASE WHEN @ReferringDr IS NULL THEN ReferringDr ELSE NULLIF(@ReferringDr, '') END,
    AttendingDr6 = CASE WHEN @Dr6 IS NULL THEN AttendingDr6 ELSE NULLIF(@Dr6, '') END,
    AttendingDr7 = CASE WHEN @Dr7 IS NULL THEN AttendingDr7 ELSE NULLIF(@Dr7, '') END,
    AttendingDr8 = CASE WHEN @Dr8 IS NULL THEN AttendingDr8 ELSE NULLIF(@Dr8, '') END,
    AttendingDr9 = CASE WHEN @Dr9 IS NULL THEN AttendingDr9 ELSE NULLIF(@Dr9, '') END,
    AttendingDr10 = CASE WHEN @Dr10 IS NULL THEN AttendingDr10 ELSE NULLIF(@Dr10, '') END,
    AttendingDr11 = CASE WHEN @Dr11 IS NULL THEN AttendingDr11 ELSE NULLIF(@Dr11, '') END,
    AttendingDr12 = CASE WHEN @Dr12 IS NULL THEN AttendingDr12 ELSE NULLIF(@Dr12, '') END,
    AttendingDr13 = CASE WHEN @Dr13 IS NULL THEN AttendingDr13 ELSE NULLIF(@Dr13, '') END,
    AttendingDr14 = CASE WHEN @Dr14 IS NULL THEN AttendingDr14 ELSE NULLIF(@Dr14, '') END,
    AttendingDr15 = CASE WHEN @Dr15 IS NULL THEN AttendingDr15 ELSE NULLIF(@Dr15, '') END
WHERE IDNum = @IdNum;
