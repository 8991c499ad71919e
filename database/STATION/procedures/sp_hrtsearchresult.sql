-- A heart-station result's readings for the ward's reports: "E" the ECG machine's reading of a tracing, "R" a
-- pulmonary technician's reading.
CREATE PROCEDURE sp_hrtsearchresult @Kind, @RequestNum AS
SELECT e.rhythm, e.atrial, e.ventric, e.pwave, e.pr_inter, e.qrs, e.st_seg, e.twave, e.qt_inter, e.interpret,
       e.ExamTime, e.ResidentID, e.bp, e.WT
FROM CARDIO..tbHrtECGReading e
WHERE @Kind = 'E' AND e.RequestNum = @RequestNum
UNION ALL
SELECT NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, r.Result, r.Transtime, NULL, NULL, r.Height
FROM CARDIO..tbPulmoResult r
WHERE @Kind = 'R' AND r.RequestNum = @RequestNum;
