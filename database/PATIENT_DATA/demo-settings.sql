-- The demo hospital. Drugs are listed by generic name, amounts shown, charge slips printed; a supervisor must
-- approve cancelled charges and a reason is asked for every cancellation.
INSERT INTO tbHospitalInfo (
    Company, Address1, Bygeneric, MTSServerName, IsNursePrint, PhoneNum, ClientName,
    IsLBDirectCharging, IsXRDirectCharging, IsUSDirectCharging, IsCTDirectCharging, IsHSDirectCharging,
    IsShowAmount, IsPrintChargeSlip, IsCutoffClearance, CutoffClearanceTime, IsValidateRoomTransfer,
    IsAllowRoomTransferWithPendingRequest, IsAllowICUPostChargesIfCashBasis, IsRateforClinicalAssessmentByAccomodation,
    RateForClinicalAssessment, IsAutoSavingOfDischargeOrderDateTime, IsAllowSupervisorCodeForCancellationOfCharges,
    IsAllowPostReturnMedicinesInICU, IsAllowClinicalAssessmentWithoutValidation, IsAllowEntryOfReasonForCancellation,
    IsAllowByPassClinicalDepartmentCashBasis, PSIOxygenComputationType, isAllowOpenCloseTank, isStat, CashStatRate,
    AllowZeroOnHand, isListCost, isCompanyPrice, isAllowEditAmount, isClearFinalDiag, blnRequireRadioReason,
    UseICDNurseDischarge, RequireNurseMedicalFee, IsAllowBillingCheckListEntry, MultipleDxNurseCaseRate,
    RequireCaseRateTag, EnableSaveButtonDischargeOrder, HighAlert, IsAllowOPDShowLabSpecimen, PHQtyBaseFrequency,
    TakeHomeMeds, IsAllowNurseToDischarge, IsShowBillClaimSlip, AutoBillingDate)
VALUES (
    'San Rafael Medical Center', '1120 Rizal Avenue, Santa Cruz, Manila', 1, 'SRMC-APP01', 1, '(02) 8711-4500', 'SRMC',
    0, 0, 0, 0, 0,
    1, 1, 0, '1900-01-01 17:00:00.000', 1,
    0, 0, 0,
    'A', 0, 1,
    1, 0, 1,
    1, 0, 1, 1, 30,
    0, 0, 0, 0, 1, 1,
    1, 1, 0, 0,
    0, 0, 1, 0, 0,
    1, 0, 0, 0);
