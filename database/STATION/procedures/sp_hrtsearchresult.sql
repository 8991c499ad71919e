-- A heart-station result's readings for the ward's reports: "E" the ECG machine's reading of a tracing, "R" a
-- pulmonary technician's reading. Each kind answers its own fields by name; the other kind's are empty.
CREATE PROCEDURE sp_hrtsearchresult @Kind, @RequestNum AS
SELECT e.rhythm, e.atrial, e.ventric, e.pwave, e.pr_inter, e.qrs, e.st_seg, e.twave, e.qt_inter, e.interpret,
       e.ExamTime, e.ResidentID, e.bp, e.WT, NULL AS Transtime, NULL AS Height, NULL AS result
FROM CARDIO..tbHrtECGReading e
WHERE @Kind = 'E' AND e.RequestNum = @RequestNum
UNION ALL
SELECT NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, p.Transtime, p.Height,
       p.Result
FROM CARDIO..tbHrtPulmoReading p
WHERE @Kind = 'R' AND p.RequestNum = @RequestNum;
