-- The next assessment number to give out (cash assessments and the pharmacy's transcription notes share it).
CREATE TABLE tbAssessmentNum (
    AssessmentNum INTEGER NOT NULL
);
INSERT INTO tbAssessmentNum (AssessmentNum) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM tbAssessmentNum);
