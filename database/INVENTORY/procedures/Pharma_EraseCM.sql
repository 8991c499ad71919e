CREATE PROCEDURE Pharma_EraseCM @strID, @strIdNum, @strRefNum AS
DELETE FROM tbInvCreditMemo WHERE UserID = @strID AND IdNum = @strIdNum AND RefNum = @strRefNum;
