CREATE PROCEDURE sp_Get_ICU_PatientList @Type, @LastName, @HospNum, @IdNum AS
-- @Type 'C': the unit's census (patients in the unit's rooms not discharged, or discharged in the last two days
-- and not yet gone; the unit's out-patient visits still open); 'A': every patient of the hospital. With a last name
-- (its beginning, any case), a hospital number or an admission number, the patients that match, else everyone now
-- admitted. One row per admission or visit; the cash-basis note lists the departments the patient pays in cash,
-- each followed by "/".
-- Each kind of search is its own branch, switched on or off by the typed values alone, so each is read through its
-- own index: the census costs what the unit holds, whatever the size of the hospital.
WITH Wanted (IDNum) AS (
    SELECT P.IDNum FROM BUILD_FILE.tbCoRoom R CROSS JOIN PATIENT_DATA.tbPatient P ON P.RoomID = R.RoomID
    WHERE @Type = 'C' AND TRIM(IFNULL(@LastName, '')) = '' AND TRIM(IFNULL(@HospNum, '')) = ''
      AND TRIM(IFNULL(@IdNum, '')) = '' AND R.StationID = 'ICU' AND P.DcrDate IS NULL
    UNION
    SELECT P.IDNum FROM BUILD_FILE.tbCoRoom R CROSS JOIN PATIENT_DATA.tbPatient P ON P.RoomID = R.RoomID
    WHERE @Type = 'C' AND TRIM(IFNULL(@LastName, '')) = '' AND TRIM(IFNULL(@HospNum, '')) = ''
      AND TRIM(IFNULL(@IdNum, '')) = '' AND R.StationID = 'ICU' AND P.DcrDate >= DATEADD(day, -2, GETDATE())
    UNION
    SELECT O.IDNum FROM PATIENT_DATA.tbOutPatient O
    WHERE @Type = 'C' AND TRIM(IFNULL(@LastName, '')) = '' AND TRIM(IFNULL(@HospNum, '')) = ''
      AND TRIM(IFNULL(@IdNum, '')) = '' AND O.StationID = 'ICU' AND O.DcrDate IS NULL
    UNION
    SELECT P.IDNum FROM PATIENT_DATA.tbPatient P
    WHERE @Type <> 'C' AND TRIM(IFNULL(@LastName, '')) = '' AND TRIM(IFNULL(@HospNum, '')) = ''
      AND TRIM(IFNULL(@IdNum, '')) = '' AND P.DcrDate IS NULL
    UNION
    SELECT O.IDNum FROM PATIENT_DATA.tbOutPatient O
    WHERE @Type <> 'C' AND TRIM(IFNULL(@LastName, '')) = '' AND TRIM(IFNULL(@HospNum, '')) = ''
      AND TRIM(IFNULL(@IdNum, '')) = '' AND O.DcrDate IS NULL AND O.AdmDate >= DATEADD(day, -1, GETDATE())
    UNION
    SELECT A.IDNum FROM PATIENT_DATA.tbMaster M JOIN PATIENT_DATA.tbPatient A ON A.HospNum = M.HospNum
    WHERE TRIM(IFNULL(@LastName, '')) <> '' AND FOLD(M.LastName) >= FOLD(TRIM(IFNULL(@LastName, '')))
      AND FOLD(M.LastName) < FOLD(TRIM(IFNULL(@LastName, ''))) || char(1114111)
    UNION
    SELECT A.IDNum FROM PATIENT_DATA.tbMaster M JOIN PATIENT_DATA.tbOutPatient A ON A.HospNum = M.HospNum
    WHERE TRIM(IFNULL(@LastName, '')) <> '' AND FOLD(M.LastName) >= FOLD(TRIM(IFNULL(@LastName, '')))
      AND FOLD(M.LastName) < FOLD(TRIM(IFNULL(@LastName, ''))) || char(1114111)
    UNION
    SELECT A.IDNum FROM PATIENT_DATA.tbPatient A
    WHERE TRIM(IFNULL(@HospNum, '')) <> '' AND A.HospNum = TRIM(IFNULL(@HospNum, ''))
    UNION
    SELECT A.IDNum FROM PATIENT_DATA.tbOutPatient A
    WHERE TRIM(IFNULL(@HospNum, '')) <> '' AND A.HospNum = TRIM(IFNULL(@HospNum, ''))
    UNION
    SELECT A.IDNum FROM PATIENT_DATA.tbPatient A
    WHERE TRIM(IFNULL(@IdNum, '')) <> '' AND A.IDNum = TRIM(IFNULL(@IdNum, ''))
    UNION
    SELECT A.IDNum FROM PATIENT_DATA.tbOutPatient A
    WHERE TRIM(IFNULL(@IdNum, '')) <> '' AND A.IDNum = TRIM(IFNULL(@IdNum, ''))
)
SELECT M.HospNum AS HospNum, P.IDNum AS IdNum,
       TRIM(M.LastName) || ', ' || TRIM(IFNULL(M.FirstName, '')) || ' ' || TRIM(IFNULL(M.MiddleName, '')) AS PatientName,
       P.AdmDate AS AdmDate, P.DcrDate AS DcrDate, P.BillingDate AS BillingDate,
       CASE WHEN IFNULL(C.OkeyICU, 0) = 0 OR IFNULL(C.OkeyLab, 0) = 0 OR IFNULL(C.OkeyXray, 0) = 0
                 OR IFNULL(C.OkeyUltra, 0) = 0 OR IFNULL(C.OkeyPH, 0) = 0 OR IFNULL(C.OkeyCS, 0) = 0 THEN 1 ELSE 0
       END AS CashBasis,
       CASE WHEN IFNULL(C.OkeyICU, 0) = 0 THEN 'ICU/' ELSE '' END ||
       CASE WHEN IFNULL(C.OkeyLab, 0) = 0 THEN 'Laboratory/' ELSE '' END ||
       CASE WHEN IFNULL(C.OkeyXray, 0) = 0 THEN 'X-ray/' ELSE '' END ||
       CASE WHEN IFNULL(C.OkeyUltra, 0) = 0 THEN 'Ultrasound/' ELSE '' END ||
       CASE WHEN IFNULL(C.OkeyPH, 0) = 0 THEN 'Pharmacy/' ELSE '' END ||
       CASE WHEN IFNULL(C.OkeyCS, 0) = 0 THEN 'Central Supply/' ELSE '' END AS CashBasisNote
FROM PATIENT_DATA.tbPatient P
JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum
LEFT JOIN PATIENT_DATA.tbPatient2 C ON C.IDNum = P.IDNum
LEFT JOIN BUILD_FILE.tbCoRoom R ON R.RoomID = P.RoomID
WHERE P.IDNum IN (SELECT IDNum FROM Wanted)
  AND (@Type <> 'C' OR (R.StationID = 'ICU' AND (P.DcrDate IS NULL OR P.DcrDate >= DATEADD(day, -2, GETDATE()))))
UNION ALL
SELECT M.HospNum, O.IDNum,
       TRIM(M.LastName) || ', ' || TRIM(IFNULL(M.FirstName, '')) || ' ' || TRIM(IFNULL(M.MiddleName, '')),
       O.AdmDate, O.DcrDate, O.BillingDate, 0, ''
FROM PATIENT_DATA.tbOutPatient O
JOIN PATIENT_DATA.tbMaster M ON M.HospNum = O.HospNum
WHERE O.IDNum IN (SELECT IDNum FROM Wanted) AND (@Type <> 'C' OR (O.StationID = 'ICU' AND O.DcrDate IS NULL))
ORDER BY PatientName, AdmDate DESC;
