-- The demo hospital lets its nurses discharge and print bill claim slips.
UPDATE tbHospitalInfo SET IsAllowNurseToDischarge = 1, IsShowBillClaimSlip = 1;

-- The third floor asks the ICU to take back a patient.
INSERT INTO tbRoom_Transfer_Communication (HospNum, IDNum, OriginalRoomID, DestinationRoomID, OriginalStationID,
                                           DestinationStationID, RequestDate, RequestBy, WithMR, RecordStatus) VALUES
    ('00100003', '2612003', '305', 'ICU-13', '3F', 'ICU', DATEADD('minute', -40, GETDATE()), 'N3001', 0, NULL);
