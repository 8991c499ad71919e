-- The demo hospital lets its nurses discharge and print bill claim slips.
UPDATE tbHospitalInfo SET IsAllowNurseToDischarge = 1, IsShowBillClaimSlip = 1;

-- The second floor's patient moving into ICU-10 waits for the unit to confirm.
UPDATE tbRoom_Transfer_Communication SET OriginalStationID = '2F', DestinationStationID = 'ICU', RequestBy = 'N2001'
WHERE TransNum = 4471;
UPDATE tbRoom_Transfer_Communication SET OriginalStationID = 'ICU', DestinationStationID = 'ICU' WHERE TransNum = 4402;
