-- The corrected shift, date and time and text of one note.
CREATE PROCEDURE sp_Nurse_Update_NurseNotes_New @Dayshift, @TransDate, @Notes, @TransNum AS
UPDATE tbNurseNotes SET Dayshift = @Dayshift, TransDate = CONVERT(datetime, @TransDate), Notes = @Notes
WHERE TransNum = @TransNum;
