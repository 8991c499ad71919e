CREATE PROCEDURE Nurse_CheckPatientRoom @IdNum, @HospNum, @RoomID AS
-- A row only when the admission now lies in another room than the chart shows.
SELECT p.RoomID, r.StationID FROM PATIENT_DATA.tbPatient p
LEFT JOIN BUILD_FILE.tbCoRoom r ON r.RoomID = p.RoomID
WHERE p.IDNum = @IdNum AND IFNULL(p.RoomID, '') <> @RoomID;
