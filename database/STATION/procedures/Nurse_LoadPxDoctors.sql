-- Attending doctors 3 to 15 of the admission or out-patient visit, each code with the doctor's full name (empty when
-- no doctor).
CREATE PROCEDURE Nurse_LoadPxDoctors @IdNum AS
SELECT IFNULL(A.AttendingDr3, '') AS ADr3Code,
       CASE WHEN IFNULL(A.AttendingDr3, '') = '' THEN '' ELSE IFNULL(D3.Lastname, '') || ', ' || IFNULL(D3.Firstname, '') || ' ' || IFNULL(D3.Middlename, '') END AS ADr3Name,
       IFNULL(A.AttendingDr4, '') AS ADr4Code,
       CASE WHEN IFNULL(A.AttendingDr4, '') = '' THEN '' ELSE IFNULL(D4.Lastname, '') || ', ' || IFNULL(D4.Firstname, '') || ' ' || IFNULL(D4.Middlename, '') END AS ADr4Name,
       IFNULL(A.AttendingDr5, '') AS ADr5Code,
       CASE WHEN IFNULL(A.AttendingDr5, '') = '' THEN '' ELSE IFNULL(D5.Lastname, '') || ', ' || IFNULL(D5.Firstname, '') || ' ' || IFNULL(D5.Middlename, '') END AS ADr5Name,
       IFNULL(A.AttendingDr6, '') AS ADr6Code,
       CASE WHEN IFNULL(A.AttendingDr6, '') = '' THEN '' ELSE IFNULL(D6.Lastname, '') || ', ' || IFNULL(D6.Firstname, '') || ' ' || IFNULL(D6.Middlename, '') END AS ADr6Name,
       IFNULL(A.AttendingDr7, '') AS ADr7Code,
       CASE WHEN IFNULL(A.AttendingDr7, '') = '' THEN '' ELSE IFNULL(D7.Lastname, '') || ', ' || IFNULL(D7.Firstname, '') || ' ' || IFNULL(D7.Middlename, '') END AS ADr7Name,
       IFNULL(A.AttendingDr8, '') AS ADr8Code,
       CASE WHEN IFNULL(A.AttendingDr8, '') = '' THEN '' ELSE IFNULL(D8.Lastname, '') || ', ' || IFNULL(D8.Firstname, '') || ' ' || IFNULL(D8.Middlename, '') END AS ADr8Name,
       IFNULL(A.AttendingDr9, '') AS ADr9Code,
       CASE WHEN IFNULL(A.AttendingDr9, '') = '' THEN '' ELSE IFNULL(D9.Lastname, '') || ', ' || IFNULL(D9.Firstname, '') || ' ' || IFNULL(D9.Middlename, '') END AS ADr9Name,
       IFNULL(A.AttendingDr10, '') AS ADr10Code,
       CASE WHEN IFNULL(A.AttendingDr10, '') = '' THEN '' ELSE IFNULL(D10.Lastname, '') || ', ' || IFNULL(D10.Firstname, '') || ' ' || IFNULL(D10.Middlename, '') END AS ADr10Name,
       IFNULL(A.AttendingDr11, '') AS ADr11Code,
       CASE WHEN IFNULL(A.AttendingDr11, '') = '' THEN '' ELSE IFNULL(D11.Lastname, '') || ', ' || IFNULL(D11.Firstname, '') || ' ' || IFNULL(D11.Middlename, '') END AS ADr11Name,
       IFNULL(A.AttendingDr12, '') AS ADr12Code,
       CASE WHEN IFNULL(A.AttendingDr12, '') = '' THEN '' ELSE IFNULL(D12.Lastname, '') || ', ' || IFNULL(D12.Firstname, '') || ' ' || IFNULL(D12.Middlename, '') END AS ADr12Name,
       IFNULL(A.AttendingDr13, '') AS ADr13Code,
       CASE WHEN IFNULL(A.AttendingDr13, '') = '' THEN '' ELSE IFNULL(D13.Lastname, '') || ', ' || IFNULL(D13.Firstname, '') || ' ' || IFNULL(D13.Middlename, '') END AS ADr13Name,
       IFNULL(A.AttendingDr14, '') AS ADr14Code,
       CASE WHEN IFNULL(A.AttendingDr14, '') = '' THEN '' ELSE IFNULL(D14.Lastname, '') || ', ' || IFNULL(D14.Firstname, '') || ' ' || IFNULL(D14.Middlename, '') END AS ADr14Name,
       IFNULL(A.AttendingDr15, '') AS ADr15Code,
       CASE WHEN IFNULL(A.AttendingDr15, '') = '' THEN '' ELSE IFNULL(D15.Lastname, '') || ', ' || IFNULL(D15.Firstname, '') || ' ' || IFNULL(D15.Middlename, '') END AS ADr15Name
FROM (SELECT IDNum, AttendingDr3, AttendingDr4, AttendingDr5, AttendingDr6, AttendingDr7, AttendingDr8, AttendingDr9, AttendingDr10, AttendingDr11, AttendingDr12, AttendingDr13, AttendingDr14, AttendingDr15 FROM PATIENT_DATA.tbPatient
      UNION ALL
      SELECT IDNum, AttendingDr3, AttendingDr4, AttendingDr5, AttendingDr6, AttendingDr7, AttendingDr8, AttendingDr9, AttendingDr10, AttendingDr11, AttendingDr12, AttendingDr13, AttendingDr14, AttendingDr15 FROM PATIENT_DATA.tbOutPatient) A
LEFT OUTER JOIN BUILD_FILE.tbCoDoctor D3 ON D3.DoctorID = A.AttendingDr3
LEFT OUTER JOIN BUILD_FILE.tbCoDoctor D4 ON D4.DoctorID = A.AttendingDr4
LEFT OUTER JOIN BUILD_FILE.tbCoDoctor D5 ON D5.DoctorID = A.AttendingDr5
LEFT OUTER JOIN BUILD_FILE.tbCoDoctor D6 ON D6.DoctorID = A.AttendingDr6
LEFT OUTER JOIN BUILD_FILE.tbCoDoctor D7 ON D7.DoctorID = A.AttendingDr7
LEFT OUTER JOIN BUILD_FILE.tbCoDoctor D8 ON D8.DoctorID = A.AttendingDr8
LEFT OUTER JOIN BUILD_FILE.tbCoDoctor D9 ON D9.DoctorID = A.AttendingDr9
LEFT OUTER JOIN BUILD_FILE.tbCoDoctor D10 ON D10.DoctorID = A.AttendingDr10
LEFT OUTER JOIN BUILD_FILE.tbCoDoctor D11 ON D11.DoctorID = A.AttendingDr11
LEFT OUTER JOIN BUILD_FILE.tbCoDoctor D12 ON D12.DoctorID = A.AttendingDr12
LEFT OUTER JOIN BUILD_FILE.tbCoDoctor D13 ON D13.DoctorID = A.AttendingDr13
LEFT OUTER JOIN BUILD_FILE.tbCoDoctor D14 ON D14.DoctorID = A.AttendingDr14
LEFT OUTER JOIN BUILD_FILE.tbCoDoctor D15 ON D15.DoctorID = A.AttendingDr15
WHERE A.IDNum = @IdNum;
