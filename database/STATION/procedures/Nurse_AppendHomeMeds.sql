-- One take-home medicine request: the next request number from the counter, taken inside the caller's
-- transaction, on the communication file (for the pharmacy) and on the take-home list. Answers nothing, as the
-- hospital's does. The station sends its date and time as it shows them; they are kept as a date, so the list sorts
-- by time and not by the text.
CREATE PROCEDURE Nurse_AppendHomeMeds @HospNum, @IdNum, @PatientType, @ItemID, @Amount, @Quantity, @FrequencyID,
    @Blank1, @RequestDate, @RevenueID, @DoctorID, @Blank2, @UserID, @Remarks, @Description, @StationID, @Stat,
    @IsGeneric, @Zero1, @Zero2, @Zero3, @Zero4, @DoctorName AS
INSERT INTO tbNurseRequestCounter (ID, LastNumber)
SELECT 1, (SELECT COALESCE(MAX(CAST(substr(RequestNum, 7) AS INTEGER)), 0) FROM tbNurseCommunicationFile
           WHERE RequestNum LIKE 'RQ-__-%')
WHERE NOT EXISTS (SELECT 1 FROM tbNurseRequestCounter WHERE ID = 1);
UPDATE tbNurseRequestCounter SET LastNumber = LastNumber + 1 WHERE ID = 1;
INSERT INTO tbNurseCommunicationFile (RequestNum, IDNum, RevenueID, ItemID, StationID, RecordStatus, RequestDate,
                                      RequestBy)
SELECT printf('RQ-%s-%06d', substr(GETDATE(), 3, 2), LastNumber), @IdNum, @RevenueID, @ItemID, @StationID, '',
       GETDATE(), @UserID
FROM tbNurseRequestCounter WHERE ID = 1;
INSERT INTO TBNURSEHOMEMEDS (REQUESTNUM, HOSPNUM, IDNUM, PATIENTTYPE, ITEMID, AMOUNT, QUANTITY, FREQUENCYID,
                             REQUESTDATE, REVENUEID, DOCTORID, DOCTORNAME, USERID, REMARKS, DESCRIPTION, STATIONID,
                             STAT, ISGENERIC)
SELECT RequestNum, @HospNum, @IdNum, @PatientType, @ItemID, @Amount, @Quantity, @FrequencyID,
       CONVERT(datetime, @RequestDate),
       @RevenueID, @DoctorID, @DoctorName, @UserID, @Remarks, @Description, @StationID, @Stat, @IsGeneric
FROM tbNurseCommunicationFile WHERE rowid = last_insert_rowid();
