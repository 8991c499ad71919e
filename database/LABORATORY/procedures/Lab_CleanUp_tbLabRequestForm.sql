-- Empties the form rows of one save or reprint before they are written again; rows older than a day are
-- long printed and go too.
CREATE PROCEDURE Lab_CleanUp_tbLabRequestForm @UserID, @FormKey AS
DELETE FROM tbLabRequestForm WHERE FormKey = @FormKey OR CreatedAt < DATEADD('day', -1, GETDATE());
