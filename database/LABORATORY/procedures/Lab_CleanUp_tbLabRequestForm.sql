-- Empties the nurse's request-form rows before a save or reprint writes its own; rows older than a day are long
-- printed and go too.
CREATE PROCEDURE Lab_CleanUp_tbLabRequestForm @UserID AS
DELETE FROM tbLabRequestForm WHERE UserID = @UserID OR CreatedAt < DATEADD('day', -1, GETDATE());
