-- A new referral of the station under the next referral number, waiting for the social service.
CREATE PROCEDURE SaveNurseMSSReferral @Idnum, @HospNum, @Diagnosis, @Tick1, @Tick2, @Tick3, @Tick4, @Tick5, @Others,
    @UserID, @StationID AS
INSERT INTO tbNurseMSSReferral (ReferralNo, Idnum, HospNum, Diagnosis, Tick1, Tick2, Tick3, Tick4, Tick5, Others,
                                UserID, StationID, ReferralDate, STATUS)
SELECT printf('MSS-%06d', COALESCE(MAX(CAST(substr(ReferralNo, 5) AS INTEGER)), 0) + 1), @Idnum, @HospNum,
       @Diagnosis, @Tick1, @Tick2, @Tick3, @Tick4, @Tick5, @Others, @UserID, @StationID, GETDATE(), ''
FROM tbNurseMSSReferral WHERE ReferralNo LIKE 'MSS-%';
