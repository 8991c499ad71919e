-- The ward's ECG reports, filed by the nurse from a tracing the ECG machine read.
CREATE TABLE tbNurseECGReport (
    ReportNum INTEGER PRIMARY KEY AUTOINCREMENT,
    Rhythm TEXT, Atrial TEXT, Ventric TEXT, PWave TEXT, PRInterval TEXT, QRS TEXT, STSegment TEXT, TWave TEXT,
    QTInterval TEXT, Interpretation TEXT, PatientName TEXT, IDNum TEXT COLLATE NOCASE, Age TEXT, ResultDate TEXT,
    ExamTime TEXT, RoomID TEXT, AttendingDoctor TEXT, Cardiologist TEXT, ResidentID TEXT, BP TEXT, WT TEXT,
    FiledOn TEXT
);
CREATE INDEX ixNurseECGReport ON tbNurseECGReport (IDNum, ResultDate);

-- The ward's pulmonary reports, filed by the nurse from a reading the pulmonary technician made at the heart station.
CREATE TABLE tbNursePulmoReport (
    ReportNum INTEGER PRIMARY KEY AUTOINCREMENT,
    PatientName TEXT, Age TEXT, Weight TEXT, RoomID TEXT, Sex TEXT, AttendingDoctor TEXT, TransTime TEXT, Height TEXT,
    ResultDate TEXT, Result TEXT, Cardiologist TEXT, IDNum TEXT COLLATE NOCASE, FiledOn TEXT
);
CREATE INDEX ixNursePulmoReport ON tbNursePulmoReport (IDNum, ResultDate);
