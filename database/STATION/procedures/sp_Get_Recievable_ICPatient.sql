CREATE PROCEDURE sp_Get_Recievable_ICPatient @Type, @LastName, @HospNum, @IdNum AS
-- The patients who may still receive late charges: @Type 'A' in-patient admissions, 'O' out-patient visits, that
-- are discharged or billed, found by the beginning of the last name (any case), the hospital number or the
-- admission number; one criterion at a time, each read through its own index. Newest admission first.
WITH Wanted (IDNum) AS (
    SELECT A.IDNum FROM PATIENT_DATA.tbMaster M JOIN PATIENT_DATA.tbPatient A ON A.HospNum = M.HospNum
    WHERE @Type = 'A' AND TRIM(IFNULL(@LastName, '')) <> '' AND FOLD(M.LastName) >= FOLD(TRIM(IFNULL(@LastName, '')))
      AND FOLD(M.LastName) < FOLD(TRIM(IFNULL(@LastName, ''))) || char(1114111)
    UNION
    SELECT A.IDNum FROM PATIENT_DATA.tbPatient A
    WHERE @Type = 'A' AND TRIM(IFNULL(@HospNum, '')) <> '' AND A.HospNum = TRIM(IFNULL(@HospNum, ''))
    UNION
    SELECT A.IDNum FROM PATIENT_DATA.tbPatient A
    WHERE @Type = 'A' AND TRIM(IFNULL(@IdNum, '')) <> '' AND A.IDNum = TRIM(IFNULL(@IdNum, ''))
    UNION
    SELECT A.IDNum FROM PATIENT_DATA.tbMaster M JOIN PATIENT_DATA.tbOutPatient A ON A.HospNum = M.HospNum
    WHERE @Type = 'O' AND TRIM(IFNULL(@LastName, '')) <> '' AND FOLD(M.LastName) >= FOLD(TRIM(IFNULL(@LastName, '')))
      AND FOLD(M.LastName) < FOLD(TRIM(IFNULL(@LastName, ''))) || char(1114111)
    UNION
    SELECT A.IDNum FROM PATIENT_DATA.tbOutPatient A
    WHERE @Type = 'O' AND TRIM(IFNULL(@HospNum, '')) <> '' AND A.HospNum = TRIM(IFNULL(@HospNum, ''))
    UNION
    SELECT A.IDNum FROM PATIENT_DATA.tbOutPatient A
    WHERE @Type = 'O' AND TRIM(IFNULL(@IdNum, '')) <> '' AND A.IDNum = TRIM(IFNULL(@IdNum, ''))
),
Admissions (HospNum, IDNum, AdmDate, DcrDate, BillingDate) AS (
    SELECT P.HospNum, P.IDNum, P.AdmDate, P.DcrDate, P.BillingDate FROM Wanted W
    JOIN PATIENT_DATA.tbPatient P ON P.IDNum = W.IDNum WHERE @Type = 'A'
    UNION ALL
    SELECT O.HospNum, O.IDNum, O.AdmDate, O.DcrDate, O.BillingDate FROM Wanted W
    JOIN PATIENT_DATA.tbOutPatient O ON O.IDNum = W.IDNum WHERE @Type = 'O'
)
SELECT A.HospNum AS [Hospital #], A.IDNum AS [Admission #],
       TRIM(M.LastName) || ', ' || TRIM(IFNULL(M.FirstName, '')) || ' ' || TRIM(IFNULL(M.MiddleName, '')) AS [Patient Name],
       IFNULL(A.AdmDate, '') AS [Admission Date], IFNULL(A.DcrDate, '') AS [Discharged Date],
       IFNULL(A.BillingDate, '') AS [Billing Date]
FROM Admissions A JOIN PATIENT_DATA.tbMaster M ON M.HospNum = A.HospNum
WHERE A.DcrDate IS NOT NULL OR A.BillingDate IS NOT NULL
ORDER BY A.AdmDate DESC
LIMIT 500;
