-- The exams of the departments ordered through their checklists (PT, CT, PA, AU, HS, NU, NE).
USE BUILD_FILE
GO
IF OBJECT_ID('dbo.tbCoDepartmentExam', 'U') IS NULL
CREATE TABLE dbo.tbCoDepartmentExam (
    DepartmentID varchar(5)   NOT NULL,
    ExamID       varchar(10)  NOT NULL,
    ExamName     varchar(100) NULL,
    Status       varchar(1)   NULL DEFAULT 'A',
    CONSTRAINT PK_tbCoDepartmentExam PRIMARY KEY (DepartmentID, ExamID)
)
GO
