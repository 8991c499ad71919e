-- Empties the form rows of one save or reprint before they are written again; rows older than a day are
-- long printed and go too. The cut-off is taken once, and each clean-up reads its own index, so the save costs
-- the same at the end of a busy day as at its start.
CREATE PROCEDURE Lab_CleanUp_tbLabRequestForm @UserID, @FormKey AS
DELETE FROM tbLabRequestForm WHERE FormKey = @FormKey;
DELETE FROM tbLabRequestForm WHERE CreatedAt < (SELECT DATEADD('day', -1, GETDATE()));
