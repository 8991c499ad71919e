CREATE PROCEDURE sp_Get_ICU_PatientList @Type, @LastName, @HospNum, @IdNum AS
-- @Type 'C': the unit's census (patients in the unit's rooms not discharged, or discharged in the last two days
-- and not yet gone; the unit's out-patient visits still open); 'A': every patient of the hospital. With a last name
-- (its beginning, any case, apostrophes left out on both sides: the list's boxes never take one), a hospital number or an admission number, the patients that match, else everyone now
-- admitted. One row per admission or visit; the cash-basis note lists the departments the patient pays in cash,
-- each followed by "/".
-- Each kind of search is its own branch, switched on or off by the typed values alone and reading its rows through
-- its own index straight into the list: the census costs what the unit holds, whatever the size of the hospital,
-- and a name search what its patients hold. A stay found by more than one typed value is given by the first branch
-- that finds it only. The date bounds are subqueries so that they are worked out once, not for every row.
SELECT S.HospNum AS HospNum, S.IDNum AS IdNum,
       TRIM(S.LastName) || ', ' || TRIM(IFNULL(S.FirstName, '')) || ' ' || TRIM(IFNULL(S.MiddleName, '')) AS PatientName,
       S.AdmDate AS AdmDate, S.DcrDate AS DcrDate, S.BillingDate AS BillingDate,
       CASE WHEN S.InPatient = 0 THEN 0
            WHEN IFNULL(S.OkeyICU, 0) = 0 OR IFNULL(S.OkeyLab, 0) = 0 OR IFNULL(S.OkeyXray, 0) = 0
                 OR IFNULL(S.OkeyUltra, 0) = 0 OR IFNULL(S.OkeyPH, 0) = 0 OR IFNULL(S.OkeyCS, 0) = 0 THEN 1 ELSE 0
       END AS CashBasis,
       -- A patient on credit in every department, most of them, has an empty note without its six joins.
       CASE WHEN S.InPatient = 0 OR (IFNULL(S.OkeyICU, 0) <> 0 AND IFNULL(S.OkeyLab, 0) <> 0 AND IFNULL(S.OkeyXray, 0) <> 0
                                     AND IFNULL(S.OkeyUltra, 0) <> 0 AND IFNULL(S.OkeyPH, 0) <> 0
                                     AND IFNULL(S.OkeyCS, 0) <> 0) THEN '' ELSE
       CASE WHEN IFNULL(S.OkeyICU, 0) = 0 THEN 'ICU/' ELSE '' END ||
       CASE WHEN IFNULL(S.OkeyLab, 0) = 0 THEN 'Laboratory/' ELSE '' END ||
       CASE WHEN IFNULL(S.OkeyXray, 0) = 0 THEN 'X-ray/' ELSE '' END ||
       CASE WHEN IFNULL(S.OkeyUltra, 0) = 0 THEN 'Ultrasound/' ELSE '' END ||
       CASE WHEN IFNULL(S.OkeyPH, 0) = 0 THEN 'Pharmacy/' ELSE '' END ||
       CASE WHEN IFNULL(S.OkeyCS, 0) = 0 THEN 'Central Supply/' ELSE '' END END AS CashBasisNote
FROM (
    -- The unit's census: its rooms' patients not discharged, or discharged in the last two days.
    SELECT 1 AS InPatient, M.HospNum, P.IDNum, M.LastName, M.FirstName, M.MiddleName, P.AdmDate, P.DcrDate,
           P.BillingDate, C.OkeyICU, C.OkeyLab, C.OkeyXray, C.OkeyUltra, C.OkeyPH, C.OkeyCS
    FROM BUILD_FILE.tbCoRoom R CROSS JOIN PATIENT_DATA.tbPatient P ON P.RoomID = R.RoomID
    JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum LEFT JOIN PATIENT_DATA.tbPatient2 C ON C.IDNum = P.IDNum
    WHERE @Type = 'C' AND TRIM(IFNULL(@LastName, '')) = '' AND TRIM(IFNULL(@HospNum, '')) = ''
      AND TRIM(IFNULL(@IdNum, '')) = '' AND R.StationID = 'ICU' AND P.DcrDate IS NULL
    UNION ALL
    SELECT 1, M.HospNum, P.IDNum, M.LastName, M.FirstName, M.MiddleName, P.AdmDate, P.DcrDate, P.BillingDate,
           C.OkeyICU, C.OkeyLab, C.OkeyXray, C.OkeyUltra, C.OkeyPH, C.OkeyCS
    FROM BUILD_FILE.tbCoRoom R CROSS JOIN PATIENT_DATA.tbPatient P ON P.RoomID = R.RoomID
    JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum LEFT JOIN PATIENT_DATA.tbPatient2 C ON C.IDNum = P.IDNum
    WHERE @Type = 'C' AND TRIM(IFNULL(@LastName, '')) = '' AND TRIM(IFNULL(@HospNum, '')) = ''
      AND TRIM(IFNULL(@IdNum, '')) = '' AND R.StationID = 'ICU' AND P.DcrDate >= (SELECT DATEADD(day, -2, GETDATE()))
    UNION ALL
    -- The unit's open out-patient visits.
    SELECT 0, M.HospNum, O.IDNum, M.LastName, M.FirstName, M.MiddleName, O.AdmDate, O.DcrDate, O.BillingDate,
           NULL, NULL, NULL, NULL, NULL, NULL
    FROM PATIENT_DATA.tbOutPatient O JOIN PATIENT_DATA.tbMaster M ON M.HospNum = O.HospNum
    WHERE @Type = 'C' AND TRIM(IFNULL(@LastName, '')) = '' AND TRIM(IFNULL(@HospNum, '')) = ''
      AND TRIM(IFNULL(@IdNum, '')) = '' AND O.StationID = 'ICU' AND O.DcrDate IS NULL
    UNION ALL
    -- The hospital's admitted patients, and its out-patients of the last day still open.
    SELECT 1, M.HospNum, P.IDNum, M.LastName, M.FirstName, M.MiddleName, P.AdmDate, P.DcrDate, P.BillingDate,
           C.OkeyICU, C.OkeyLab, C.OkeyXray, C.OkeyUltra, C.OkeyPH, C.OkeyCS
    FROM PATIENT_DATA.tbPatient P
    JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum LEFT JOIN PATIENT_DATA.tbPatient2 C ON C.IDNum = P.IDNum
    WHERE @Type <> 'C' AND TRIM(IFNULL(@LastName, '')) = '' AND TRIM(IFNULL(@HospNum, '')) = ''
      AND TRIM(IFNULL(@IdNum, '')) = '' AND P.DcrDate IS NULL
    UNION ALL
    SELECT 0, M.HospNum, O.IDNum, M.LastName, M.FirstName, M.MiddleName, O.AdmDate, O.DcrDate, O.BillingDate,
           NULL, NULL, NULL, NULL, NULL, NULL
    FROM PATIENT_DATA.tbOutPatient O JOIN PATIENT_DATA.tbMaster M ON M.HospNum = O.HospNum
    WHERE @Type <> 'C' AND TRIM(IFNULL(@LastName, '')) = '' AND TRIM(IFNULL(@HospNum, '')) = ''
      AND TRIM(IFNULL(@IdNum, '')) = '' AND O.DcrDate IS NULL AND O.AdmDate >= (SELECT DATEADD(day, -1, GETDATE()))
    UNION ALL
    -- By the beginning of the last name, through the folded-name index.
    SELECT 1, M.HospNum, P.IDNum, M.LastName, M.FirstName, M.MiddleName, P.AdmDate, P.DcrDate, P.BillingDate,
           C.OkeyICU, C.OkeyLab, C.OkeyXray, C.OkeyUltra, C.OkeyPH, C.OkeyCS
    FROM PATIENT_DATA.tbMaster M CROSS JOIN PATIENT_DATA.tbPatient P ON P.HospNum = M.HospNum
    LEFT JOIN PATIENT_DATA.tbPatient2 C ON C.IDNum = P.IDNum
    WHERE TRIM(IFNULL(@LastName, '')) <> '' AND FOLD(REPLACE(M.LastName, '''', '')) >= FOLD(REPLACE(TRIM(IFNULL(@LastName, '')), '''', ''))
      AND FOLD(REPLACE(M.LastName, '''', '')) < FOLD(REPLACE(TRIM(IFNULL(@LastName, '')), '''', '')) || char(1114111)
      AND (@Type <> 'C' OR (EXISTS (SELECT 1 FROM BUILD_FILE.tbCoRoom R WHERE R.RoomID = P.RoomID AND R.StationID = 'ICU')
                            AND (P.DcrDate IS NULL OR P.DcrDate >= (SELECT DATEADD(day, -2, GETDATE())))))
    UNION ALL
    SELECT 0, M.HospNum, O.IDNum, M.LastName, M.FirstName, M.MiddleName, O.AdmDate, O.DcrDate, O.BillingDate,
           NULL, NULL, NULL, NULL, NULL, NULL
    FROM PATIENT_DATA.tbMaster M CROSS JOIN PATIENT_DATA.tbOutPatient O ON O.HospNum = M.HospNum
    WHERE TRIM(IFNULL(@LastName, '')) <> '' AND FOLD(REPLACE(M.LastName, '''', '')) >= FOLD(REPLACE(TRIM(IFNULL(@LastName, '')), '''', ''))
      AND FOLD(REPLACE(M.LastName, '''', '')) < FOLD(REPLACE(TRIM(IFNULL(@LastName, '')), '''', '')) || char(1114111)
      AND (@Type <> 'C' OR (O.StationID = 'ICU' AND O.DcrDate IS NULL))
    UNION ALL
    -- By hospital number, unless the last name found the stay.
    SELECT 1, M.HospNum, P.IDNum, M.LastName, M.FirstName, M.MiddleName, P.AdmDate, P.DcrDate, P.BillingDate,
           C.OkeyICU, C.OkeyLab, C.OkeyXray, C.OkeyUltra, C.OkeyPH, C.OkeyCS
    FROM PATIENT_DATA.tbPatient P
    JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum LEFT JOIN PATIENT_DATA.tbPatient2 C ON C.IDNum = P.IDNum
    WHERE TRIM(IFNULL(@HospNum, '')) <> '' AND P.HospNum = TRIM(IFNULL(@HospNum, ''))
      AND NOT IFNULL(TRIM(IFNULL(@LastName, '')) <> '' AND FOLD(REPLACE(M.LastName, '''', '')) >= FOLD(REPLACE(TRIM(IFNULL(@LastName, '')), '''', ''))
                     AND FOLD(REPLACE(M.LastName, '''', '')) < FOLD(REPLACE(TRIM(IFNULL(@LastName, '')), '''', '')) || char(1114111), 0)
      AND (@Type <> 'C' OR (EXISTS (SELECT 1 FROM BUILD_FILE.tbCoRoom R WHERE R.RoomID = P.RoomID AND R.StationID = 'ICU')
                            AND (P.DcrDate IS NULL OR P.DcrDate >= (SELECT DATEADD(day, -2, GETDATE())))))
    UNION ALL
    SELECT 0, M.HospNum, O.IDNum, M.LastName, M.FirstName, M.MiddleName, O.AdmDate, O.DcrDate, O.BillingDate,
           NULL, NULL, NULL, NULL, NULL, NULL
    FROM PATIENT_DATA.tbOutPatient O JOIN PATIENT_DATA.tbMaster M ON M.HospNum = O.HospNum
    WHERE TRIM(IFNULL(@HospNum, '')) <> '' AND O.HospNum = TRIM(IFNULL(@HospNum, ''))
      AND NOT IFNULL(TRIM(IFNULL(@LastName, '')) <> '' AND FOLD(REPLACE(M.LastName, '''', '')) >= FOLD(REPLACE(TRIM(IFNULL(@LastName, '')), '''', ''))
                     AND FOLD(REPLACE(M.LastName, '''', '')) < FOLD(REPLACE(TRIM(IFNULL(@LastName, '')), '''', '')) || char(1114111), 0)
      AND (@Type <> 'C' OR (O.StationID = 'ICU' AND O.DcrDate IS NULL))
    UNION ALL
    -- By admission number, unless the last name or the hospital number found the stay.
    SELECT 1, M.HospNum, P.IDNum, M.LastName, M.FirstName, M.MiddleName, P.AdmDate, P.DcrDate, P.BillingDate,
           C.OkeyICU, C.OkeyLab, C.OkeyXray, C.OkeyUltra, C.OkeyPH, C.OkeyCS
    FROM PATIENT_DATA.tbPatient P
    JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum LEFT JOIN PATIENT_DATA.tbPatient2 C ON C.IDNum = P.IDNum
    WHERE TRIM(IFNULL(@IdNum, '')) <> '' AND P.IDNum = TRIM(IFNULL(@IdNum, ''))
      AND NOT IFNULL(TRIM(IFNULL(@LastName, '')) <> '' AND FOLD(REPLACE(M.LastName, '''', '')) >= FOLD(REPLACE(TRIM(IFNULL(@LastName, '')), '''', ''))
                     AND FOLD(REPLACE(M.LastName, '''', '')) < FOLD(REPLACE(TRIM(IFNULL(@LastName, '')), '''', '')) || char(1114111), 0)
      AND NOT IFNULL(TRIM(IFNULL(@HospNum, '')) <> '' AND P.HospNum = TRIM(IFNULL(@HospNum, '')), 0)
      AND (@Type <> 'C' OR (EXISTS (SELECT 1 FROM BUILD_FILE.tbCoRoom R WHERE R.RoomID = P.RoomID AND R.StationID = 'ICU')
                            AND (P.DcrDate IS NULL OR P.DcrDate >= (SELECT DATEADD(day, -2, GETDATE())))))
    UNION ALL
    SELECT 0, M.HospNum, O.IDNum, M.LastName, M.FirstName, M.MiddleName, O.AdmDate, O.DcrDate, O.BillingDate,
           NULL, NULL, NULL, NULL, NULL, NULL
    FROM PATIENT_DATA.tbOutPatient O JOIN PATIENT_DATA.tbMaster M ON M.HospNum = O.HospNum
    WHERE TRIM(IFNULL(@IdNum, '')) <> '' AND O.IDNum = TRIM(IFNULL(@IdNum, ''))
      AND NOT IFNULL(TRIM(IFNULL(@LastName, '')) <> '' AND FOLD(REPLACE(M.LastName, '''', '')) >= FOLD(REPLACE(TRIM(IFNULL(@LastName, '')), '''', ''))
                     AND FOLD(REPLACE(M.LastName, '''', '')) < FOLD(REPLACE(TRIM(IFNULL(@LastName, '')), '''', '')) || char(1114111), 0)
      AND NOT IFNULL(TRIM(IFNULL(@HospNum, '')) <> '' AND O.HospNum = TRIM(IFNULL(@HospNum, '')), 0)
      AND (@Type <> 'C' OR (O.StationID = 'ICU' AND O.DcrDate IS NULL))
) S
ORDER BY PatientName, AdmDate DESC;
