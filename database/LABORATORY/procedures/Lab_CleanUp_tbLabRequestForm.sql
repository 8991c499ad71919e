-- Empties the nurse's request-form rows before a save or reprint writes its own; rows older than a day are long
-- printed and go too. The cut-off is taken once, and each clean-up reads its own index, so the save costs the same
-- at the end of a busy day as at its start.
CREATE PROCEDURE Lab_CleanUp_tbLabRequestForm @UserID AS
DELETE FROM tbLabRequestForm WHERE UserID = @UserID;
DELETE FROM tbLabRequestForm WHERE CreatedAt < (SELECT DATEADD('day', -1, GETDATE()));
