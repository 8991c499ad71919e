-- 2612014 came up from the emergency room after a motorcycle accident; the unit has not taken the patient in yet.
INSERT INTO tbER_Admitting_Communication (IDNum, OPDIDNum, RecordStatus) VALUES ('2612014', '2612140B', 'S');
