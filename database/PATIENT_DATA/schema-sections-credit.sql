-- Credit of the departments that keep their own flags outside the admission's: the MRI section and the centre for
-- women (1: the department charges the account, 0: the patient pays it in cash first), and the other departments
-- that billing has placed on cash basis for one admission.
ALTER TABLE tbPatient2 ADD COLUMN okeymri INTEGER DEFAULT 1;
ALTER TABLE tbPatient2 ADD COLUMN okeymammo INTEGER DEFAULT 1;

CREATE TABLE tbPatientDepartmentCashBasis (
    IDNum     TEXT NOT NULL COLLATE NOCASE,
    RevenueID TEXT NOT NULL COLLATE NOCASE,
    CashBasis INTEGER NOT NULL DEFAULT 1,
    PRIMARY KEY (IDNum, RevenueID)
);
