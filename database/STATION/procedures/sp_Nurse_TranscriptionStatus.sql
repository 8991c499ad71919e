-- The admission's transcription notes with their status: pending, revoked, or paid at the cashier ("OR#" and the
-- official receipt), newest first.
CREATE PROCEDURE sp_Nurse_TranscriptionStatus @IdNum AS
SELECT T.TransNum AS TRANSNUM,
       IFNULL(M.LastName, '') || ', ' || IFNULL(M.FirstName, '') || ' ' || IFNULL(M.MiddleName, '') AS [PATIENT NAME],
       T.ItemID AS CODE, T.Description AS DESCRIPTION, T.AssessNum AS [ASSESS #], T.Amount AS AMOUNT,
       CASE WHEN T.RecordStatus = 'R' THEN 'REVOKED'
            WHEN IFNULL(T.ORNumber, '') <> '' THEN 'OR# ' || T.ORNumber
            ELSE 'PENDING' END AS STATUS
FROM tbNurseTranscriptionNotes T
LEFT JOIN PATIENT_DATA.tbMaster M ON M.HospNum = T.HospNum
WHERE T.IDNum = @IdNum
ORDER BY T.TransNum DESC;
