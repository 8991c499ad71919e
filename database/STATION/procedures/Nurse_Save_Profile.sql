-- The admission's nursing profile replaced by the values given, signed by the user at the server's time.
CREATE PROCEDURE Nurse_Save_Profile @Hospnum, @IDNum, @BriefHistory, @PEskin, @PEheadneck, @PEthorax, @PEabdomen,
    @PEextremeties, @PElympnodes, @PEgenitalia, @PErectal, @PEneurological, @PH1, @PH2, @PH3, @PH4, @PSH1, @PSH2,
    @PSH3, @FH1, @FH2, @FH3, @FH4, @TransDate, @UserID, @Others, @PEOthers AS
INSERT OR REPLACE INTO tbNurseProfile (Hospnum, IDNum, PH1, PH2, PH3, PH4, FH1, FH2, FH3, FH4, PSH1, PSH2, PSH3,
    BriefHistory, PEskin, PEheadneck, PEthorax, PEabdomen, PEextremeties, PElympnodes, PEgenitalia, PErectal,
    PEneurological, PEOthers, Others, TransDate, UserID)
VALUES (@Hospnum, @IDNum, @PH1, @PH2, @PH3, @PH4, @FH1, @FH2, @FH3, @FH4, @PSH1, @PSH2, @PSH3, @BriefHistory,
    @PEskin, @PEheadneck, @PEthorax, @PEabdomen, @PEextremeties, @PElympnodes, @PEgenitalia, @PErectal,
    @PEneurological, @PEOthers, @Others, CONVERT(datetime, @TransDate), @UserID);
