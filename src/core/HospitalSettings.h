#pragma once
// The hospital-wide settings: the first row of PATIENT_DATA..tbHospitalInfo and of STATION..tbNursing_Settings,
// copied into shared values that every window reads. Only LoadHospitalSettings writes them (besides the station
// switches NurseAllowZeroOnHand and NoChargesAfterDOrder, and the STAT bypass's ICUClinicalDFStat).
#include <QDateTime>
#include <QString>

namespace modGlobals {

// ---- PATIENT_DATA..tbHospitalInfo ------------------------------------------------------------------------------
extern QString HospitalName;                          // Company (kept when unreadable)
extern QString HospitalAddress;                       // Address1 (kept)
extern bool ListDrugsByGeneric;                       // Bygeneric (kept)
extern QString MTSServerName;                         // MTSServerName (kept)
extern bool NursePrint;                               // IsNursePrint
extern QString HospitalPhone;                         // PhoneNum (kept)
extern QString SiteCode;                              // ClientName (kept)
extern bool LBDirectCharging;                         // IsLBDirectCharging
extern bool XRDirectCharging;                         // IsXRDirectCharging
extern bool USDirectCharging;                         // IsUSDirectCharging
extern bool CTDirectCharging;                         // IsCTDirectCharging
extern bool HSDirectCharging;                         // IsHSDirectCharging
extern bool ShowAmounts;                              // IsShowAmount
extern bool PrintChargeSlip;                          // IsPrintChargeSlip
extern bool CutoffClearance;                          // IsCutoffClearance
extern QDateTime CutoffClearanceTime;                 // CutoffClearanceTime (kept)
extern bool ValidateRoomTransfer;                     // IsValidateRoomTransfer
extern bool AllowRoomTransferWithPendingRequest;      // IsAllowRoomTransferWithPendingRequest
extern bool AllowICUPostChargesIfCashBasis;           // IsAllowICUPostChargesIfCashBasis
extern bool ClinicalRateByAccommodation;              // IsRateforClinicalAssessmentByAccomodation
extern QString RateForClinicalAssessment;             // RateForClinicalAssessment ("A" after reset)
extern bool AutoSaveDischargeOrderDateTime;           // IsAutoSavingOfDischargeOrderDateTime
extern bool AllowSupervisorCancelCharges;             // IsAllowSupervisorCodeForCancellationOfCharges
extern bool AllowPostReturnMedicinesInICU;            // IsAllowPostReturnMedicinesInICU
extern bool AllowClinicalAssessmentWithoutValidation; // IsAllowClinicalAssessmentWithoutValidation
extern bool AllowEntryOfReasonForCancellation;        // IsAllowEntryOfReasonForCancellation
extern bool AllowByPassClinicalCashBasis;             // IsAllowByPassClinicalDepartmentCashBasis
extern qint16 PSIOxygenComputationType;               // PSIOxygenComputationType
extern bool AllowOpenCloseTank;                       // isAllowOpenCloseTank
extern bool StatAllowed;                              // isStat
extern double CashStatRate;                           // CashStatRate (kept)
extern bool AllowZeroOnHand;                // AllowZeroOnHand; the station row NurseAllowZeroOnHand decides over it
extern bool UseListCost;                    // isListCost
extern bool UseCompanyPrice;                // isCompanyPrice
extern bool AllowEditAmount;                // isAllowEditAmount
extern bool ClearFinalDiag;                 // isClearFinalDiag
extern bool RequireRadioReason;             // blnRequireRadioReason
extern bool UseICDNurseDischarge;           // UseICDNurseDischarge
extern bool RequireNurseMedicalFee;         // RequireNurseMedicalFee
extern bool AllowBillingCheckListEntry;     // IsAllowBillingCheckListEntry
extern bool MultipleDxNurseCaseRate;        // MultipleDxNurseCaseRate
extern bool RequireCaseRateTag;             // RequireCaseRateTag
extern bool EnableSaveButtonDischargeOrder; // EnableSaveButtonDischargeOrder
extern bool HighAlert;                      // HighAlert
extern bool AllowOPDShowLabSpecimen;        // IsAllowOPDShowLabSpecimen
extern bool PHQtyBaseFrequency;             // PHQtyBaseFrequency
extern bool TakeHomeMeds;                   // TakeHomeMeds
extern bool AllowNurseToDischarge;          // IsAllowNurseToDischarge
extern bool ShowBillClaimSlip;              // IsShowBillClaimSlip
extern bool AutoBillingDate;                // AutoBillingDate

// ---- STATION..tbNursing_Settings --------------------------------------------------------------------------------
extern bool ICUNoPreprinted;            // ICUNoPreprinted
extern bool ValidateUnusedMedClearance; // ValidateUnusedMedClearance
extern bool RadioExamsAtICURate;        // ICU_RadioExams_ICURate
extern bool ICUClinicalDFStat;          // ICUClinicalDFSTAT; also the STAT bypass flag of the cash-basis gates
extern QString ICUAutoRemarks;          // ICUAutoRemarks (kept)
extern bool ShowPrecautions;            // ShowPrecautions
extern bool DOrderCaseRate;             // DOrderCaseRate
extern bool AdmMedsAdvQty;              // AdmMedsAdvQty
extern bool NoRoomTransfer;             // NoRoomTransfer
extern bool
    NoRequestingAfterFinalNotice; // NoRequestingAfterFinalNotice; also set by the station row NoChargesAfterDOrder
extern bool PrintPHCSRequest;     // PrintPHCSRequest
extern bool AppendDrugDescCharge; // AppendDrugDescCharge
extern qint16 AssessmentMaxItems; // AssessmentMaxItems (0: no cap)
extern bool NurseResultDispositionOnly; // NurseResultDispositionOnly
extern bool EditVSByAuthor;             // EditVSByAuthor
extern bool VSAllowINC;                 // VSAllowINC
extern bool AllowEditDeleteVitalSigns;  // AllowEditDeleteVitalSigns
extern bool ShowDischargeInstructions;  // ShowDischargeInstructions
extern bool PHICOneDay;                 // PHICOneDay

// Reads both settings tables and then the station's switches (clsParameters). Never fails towards the caller and
// never shows a message. A column that is missing, null or not convertible leaves its setting at the reset value
// (the kept ones at their previous value); a table that cannot be read at all (lost connection, missing table)
// leaves every setting of that table as the previous load left it, so a guard is never switched off by a failed
// read; such failures go to the program's log.
// Within one nurse action (a chart opened, its header loaded) the settings are read once: the first load inside
// the scope reads them, the later ones keep what it read. Scopes nest; the outermost one ends the action.
// An action that follows another at once (the header load after the chart's opening) may keep what that one read.
class SettingsReadOnce {
public:
    explicit SettingsReadOnce(bool readAlready = false);
    ~SettingsReadOnce();
    SettingsReadOnce(const SettingsReadOnce&) = delete;
    SettingsReadOnce& operator=(const SettingsReadOnce&) = delete;
};
void LoadHospitalSettings();
// True inside an action whose settings have been read.
bool SettingsReadInAction();

// Back to the values before the first load (start of a run, tests): the hospital-wide settings, the station
// settings object and the picked user.
void ResetSettingsAndRights();

} // namespace modGlobals
