-- The admission's laboratory results one row per test, grouped by section and, within a section, by test, each
-- test's results in the order they were released.
CREATE PROCEDURE sp_Nurse_GetPatient_LabResult_NormalValues @IdNum AS
SELECT CASE r.SectionID WHEN 'CH' THEN 'CLINICAL CHEMISTRY' WHEN 'HE' THEN 'HEMATOLOGY' WHEN 'IS' THEN 'SEROLOGY'
           WHEN 'MB' THEN 'MICBIOLOGY' WHEN 'MS' THEN 'CLINICAL MICROSCOPY' WHEN 'HP' THEN 'HISTOPATHOLOGY'
           WHEN 'BB' THEN 'BLOOD BANK' WHEN 'VI' THEN 'VIROLOGY' ELSE ifnull(r.SectionID, '') END AS Section,
       ifnull(r.TestName, r.ExamName) AS Exam, r.NormalValues AS NormalValue,
       ifnull(r.TestName, r.ExamName) AS LabExamID, r.ResultDate AS Resultdate, r.Result AS result
FROM LABORATORY..tbLabResults r
WHERE r.IDNum = trim(@IdNum) AND r.Result IS NOT NULL AND r.Result <> ''
ORDER BY 1, 2, r.ResultDate, r.RequestNum, r.Seq;
