-- The station's referrals of patients still admitted, newest first, with the state the social service gave them.
CREATE PROCEDURE GetNurseMSSReferrals @StationCode AS
SELECT r.ReferralNo, r.Idnum AS [Admission No.],
       COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') || ' ' || COALESCE(m.MiddleName, '') AS Patient,
       CONVERT(varchar(10), r.ReferralDate, 101) || ' ' || substr(r.ReferralDate, 12, 5) AS [Referral Date],
       COALESCE(u.LastName || ', ' || u.FirstName, r.UserID) AS [Referred By],
       CASE UPPER(IFNULL(r.STATUS, '')) WHEN '' THEN 'PENDING' WHEN 'B' THEN 'INCLUDE TO BILL'
           WHEN 'C' THEN 'CASH-BASIS' WHEN 'D' THEN 'DISAPPROVED' WHEN 'R' THEN 'REVOKED' ELSE r.STATUS END AS Status,
       r.HospNum, IFNULL(r.MSSRemarks, '') AS [MSS Remarks]
FROM tbNurseMSSReferral r
JOIN PATIENT_DATA..tbPatient p ON p.IDNum = r.Idnum AND p.DcrDate IS NULL
LEFT JOIN PATIENT_DATA..tbMaster m ON m.HospNum = p.HospNum
LEFT JOIN PASSWORD..tbPasswordMaster u ON u.EmployeeID = r.UserID
WHERE r.StationID = @StationCode
ORDER BY r.ReferralDate DESC;
