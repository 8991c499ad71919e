-- The ICU's rules: STAT remarks, precautions shown, no requests once the final discharge order is out, medicine and
-- supply request forms printed.
INSERT INTO tbNursing_Settings (
    ICUNoPreprinted, ValidateUnusedMedClearance, ICU_RadioExams_ICURate, ICUClinicalDFSTAT, ICUAutoRemarks,
    ShowPrecautions, DOrderCaseRate, AdmMedsAdvQty, NoRoomTransfer, NoRequestingAfterFinalNotice, PrintPHCSRequest,
    AppendDrugDescCharge, AssessmentMaxItems, NurseResultDispositionOnly, EditVSByAuthor, VSAllowINC,
    AllowEditDeleteVitalSigns, ShowDischargeInstructions, PHICOneDay)
VALUES (1, 0, 1, 0, 'STAT - ICU', 1, 1, 0, 0, 1, 1, 1, 15, 0, 1, 0, 1, 1, 0);

-- The ICU's switches: its menus, vital-sign bounds, watches and the servers the status bar names.
INSERT INTO tbNurseSetup (Field, value, Description, status) VALUES
    ('ICUShowFluidIO', '1', 'Fluid intake and output menu', '1'),
    ('ICUShowStocksMonitoring', '1', 'Stock monitoring menu', '1'),
    ('ICUShowCF4', '1', 'PHIC CF4 claim form', '1'),
    ('ICUAcknowledgeNewPx', '1', 'Acknowledge new patients', '1'),
    ('ICUShowLBAbnormal', '1', 'Panic-value watch', '1'),
    ('NurseNotifyRevokedRequests', '1', 'Revoked-request watch', '1'),
    ('NurseNotifyRevokedNote', '1', 'Revoked requests are no longer charged. Please return unused items to the pharmacy.', '1'),
    ('ICUDischarged', '1', 'Discharged patients report', '1'),
    ('ICU24HrCensus', '1', '24-hour census report', '1'),
    ('ICUTransInOut', '1', 'Transfer in and out reports', '1'),
    ('ShowMSSReferral', '1', 'Medical social service referral', '1'),
    ('CheckPNF', '1', 'PNF list check', '1'),
    ('CheckCredLim', '1', 'Credit limit check', '1'),
    ('NurseShowDosage', '1', 'Medicine requests with dosage', '1'),
    ('ICUUseNewReportsSetting', '1', 'Report list by ICUActive', '1'),
    ('HideServerIP', '1', 'Name the server LIVE or TEST', '1'),
    ('LiveServerIP', 'EMBEDDED', 'Live server: the station''s own database', '1'),
    ('TestServerIP', 'SRMC-DBTEST', 'Test server', '1'),
    ('SystolicMax', '250', 'Highest systolic pressure accepted', '1'),
    ('DiastolicMin', '30', 'Lowest diastolic pressure accepted', '1'),
    ('MaxRespiratoryRate', '80', 'Highest respiratory rate accepted', '1'),
    ('RadioPortableAmount', '350', 'Portable x-ray machine fee', '1'),
    ('CSlipFormat', '0000000', 'Charge slip number format', '1'),
    ('NurseAllowZeroOnHand', '0', 'Items without stock are refused', '1'),
    ('NoChargesAfterDOrder', '1', 'No charges after the discharge order', '1'),
    ('ICUDecimalQty', '0', 'Whole quantities only', '1'),
    ('ICUShowDosagePostMedicines', '1', 'Medicines are charged with their dosage', '1'),
    ('ICUShowHistopathRequest', '1', 'Histopathology request from the chart', '1'),
    ('ICUDisableGenie', '1', 'Retired: the genie announces discharges again', '0');

-- The rights the station can grant, in the order the maintenance window lists them.
INSERT INTO tbNurseUserSettings (Description, ItemID, Status) VALUES
    ('Request Exams, Medicines and Supplies', '1', 'A'),
    ('Cancel Requested Exams', '2', 'A'),
    ('Post Charges', '3', 'A'),
    ('Discharge Patients', '4', 'A'),
    ('Transfer Patient to Other Rooms', '5', 'A'),
    ('Post New Diet / Send Discharge Order', '6', 'A'),
    ('Admitting Diagnosis / Chief Complaints', '8', 'A'),
    ('Cash Assessment Entry', '9', 'A'),
    ('View Results', '10', 'A'),
    ('Update Patient Profile', '11', 'A'),
    ('Schedule Operation', '12', 'A'),
    ('Receivable Entry', '13', 'A'),
    ('Print Results', '16', 'A'),
    ('Print Statement of Account', '17', 'A'),
    ('View Detailed Income Report', '18', 'A'),
    ('View Statement of Account', '19', 'A'),
    ('Charge Slip Setting', '20', 'A'),
    ('View Summary Income Report', '21', 'A'),
    ('Revoke Charges and Assessments', '22', 'A'),
    ('Manage Users and Their Rights', '28', 'A'),
    ('Supervisory Rights', '29', 'A'),
    ('Census Printing (retired)', '7', 'I');

-- Staff nurses request, chart and view; only N1002 posts charges. The head nurse supervises; IT holds everything.
INSERT INTO tbNurseUserRights (EmployeeID, EmployeeRights, ChangedBy, DateChanged) VALUES
    ('N1001', '|1|2|4|5|6|8|9|10|11|12|13|16|17|19|21', 'IT3001', DATEADD('day', -30, GETDATE())),
    ('N1002', '|1|2|3|4|5|6|8|9|10|11|12|13|16|17|19', 'IT3001', DATEADD('day', -30, GETDATE())),
    ('HN2001', '|1|2|3|4|5|6|8|9|10|11|12|13|16|17|18|19|21|22|29', 'IT3001', DATEADD('day', -30, GETDATE())),
    ('IT3001', '|1|2|3|4|5|6|8|9|10|11|12|13|16|17|18|19|20|21|22|28|29', 'IT3001', DATEADD('day', -30, GETDATE()));
