CREATE PROCEDURE LoadPTRequests @IdNum AS
SELECT r.Remarks AS Remarks,
       CASE WHEN d.DoctorID IS NULL THEN r.RequestDocID
            ELSE TRIM(d.Lastname) || ', ' || TRIM(d.Firstname) END AS "Requesting MD",
       r.RequestDate AS "Date Requested", r.NurseID AS "Requested By",
       CASE r.Status WHEN 'P' THEN 'PENDING' WHEN 'C' THEN 'CANCELED' ELSE 'PROCESSED' END AS Status,
       r.ProcessDate AS "Process Date", r.ProcessBy AS "Processed By",
       r.RevokeDate AS "Revoke Date", r.RevokeBy AS "Revoked By", r.Requestnum AS "Request No."
FROM tbNursePTRequestLink r
LEFT JOIN BUILD_FILE.tbCoDoctor d ON d.DoctorID = r.RequestDocID
WHERE r.IDNum = @IdNum
ORDER BY r.Requestnum;
