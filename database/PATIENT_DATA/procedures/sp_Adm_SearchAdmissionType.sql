CREATE PROCEDURE sp_Adm_SearchAdmissionType @SearchString AS
-- The admission types whose code is the text or whose name begins with it; the description first, as the pick
-- dialog reads it.
SELECT AdmissionType AS Description, AdmissionTypeID AS Code
FROM tbCoAdmissionType
WHERE AdmissionTypeID = @SearchString OR AdmissionType LIKE @SearchString || '%'
ORDER BY AdmissionType;
