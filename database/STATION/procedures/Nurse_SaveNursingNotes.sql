-- A new note signed by its author; the note's number is the table's own.
CREATE PROCEDURE Nurse_SaveNursingNotes @IdNum, @TransDate, @Notes, @Dayshift, @UserID, @StationID AS
INSERT INTO tbNurseNotes (IdNum, TransDate, Dayshift, Notes, UserID, StationID, EncodeDate)
VALUES (@IdNum, CONVERT(datetime, @TransDate), @Dayshift, @Notes, @UserID, @StationID, GETDATE());
