/*
 * Keeps a station's configuration switches in memory and fills them from database rows. One macro
 * list drives it all: it is expanded into the members here and, in clsParameters.cpp, into the
 * defaults, the property map and the table that ties a Field to its setter. A load applies the
 * rows to a fresh object and assigns that object whole to the shared one, so a read that breaks
 * off leaves the earlier switches standing. Whether the read worked or failed, the hospital-wide
 * settings in modGlobals are then written again from the switches in force.
 */
#pragma once
// The station's own switches: rows (Field, value, Description, status) of STATION..tbNurseSetup, held by one shared
// object that every window reads. Each switch reads like a value (`if (clsParameters::Shared().ShowCF4)`) or with
// a call (`clsParameters::Shared().LiveServer()`); only LoadParameters writes them.
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

#include <QByteArrayView>

// One read-only switch of the station settings object.
template <class T> class StationSetting {
public:
    // Lets a switch stand where its plain type is expected. The reference points into the settings
    // object, which a load overwrites in place, so a kept reference shows the new value afterwards
    // while a copy keeps the old one.
    operator const T&() const { return value_; }
    // Gives T itself where the conversion does not happen on its own, as in template deduction.
    // AsVariant in clsParameters.cpp relies on it: passing on the wrapper instead of s() would
    // choose the same template again and recurse without end.
    const T& operator()() const { return value_; }
    const T* operator->() const { return &value_; }

private:
    // Set is private, so code outside clsParameters can read a switch but not change it. The row
    // table's lambdas are written inside LoadParameters, which gives them access to the private
    // setters.
    friend class clsParameters;
    void Set(const T& value) { value_ = value; }
    // The braces make a switch start as false, 0 or an empty text. The listed default comes later,
    // through SetDefaults: SystolicMax reads 0 in a new object and 300 once a load has run without
    // a row for it.
    T value_{};
};

// A row of the switches as read: its Field, value and Description as the database gives them (UTF-8).
struct StationSwitchRow {
    // The three views own nothing. They point into the buffer LoadParameters is parsing and are
    // valid only while it lives, so a setter must copy what it keeps, as QString::fromUtf8 does.
    // The Field must equal a listed one byte for byte: "icushowcf4" does not set ShowCF4.
    QByteArrayView field;
    // Compared without trimming: "1" switches a flag on, while "1 ", "01" and "true" do not. A
    // null column arrives as a null view, which the setters treat like an empty value.
    QByteArrayView value;
    // Filled only for the row NurseNotifyRevokedNote with value "1"; LoadParameters passes a null
    // view for every other row. Another Note switch in the list would therefore store an empty
    // text until that condition covers its Field too.
    QByteArrayView description;
};

// The kinds of switch: a flag is switched on only by the value "1"; a text or number takes a non-empty value;
// the note takes the row's Description when its value is "1". An open flag is a flag kept as a plain value, for
// the code that has always set it directly.
namespace station_switch {
using Flag = StationSetting<bool>;
using OpenFlag = bool;
using Text = StationSetting<QString>;
using Note = StationSetting<QString>;
using Int16 = StationSetting<qint16>;
using Int32 = StationSetting<qint32>;
} // namespace station_switch

// Every switch: kind, property, the Field of its row exactly as stored (odd spellings included), default.
#define QUELLMAR_STATION_SWITCHES(X)                                                                                   \
    X(Flag, ShowCovidPatients, "NURSEShowCovidPatients", false)                                                        \
    X(Flag, AutoAttendingMedicalFeeEntry, "AutoAttendingMedicalFeeEntry", false)                                       \
    X(Flag, AllowExcludePackageItems, "NurseAllowExcludePackageItems", false)                                          \
    X(Flag, DontAllowINCPackage, "ICUDontAllowINCPackage", false)                                                      \
    X(Flag, HideAcknowledgeNewPatient, "ICUHideAcknowledgeNewPatient", false)                                          \
    X(Flag, AllowInternationalRate, "ICUAllowInternationalRate", false)                                                \
    X(Flag, ShowFluidIO, "ICUShowFluidIO", false)                                                                      \
    X(Flag, ShowStocksMonitoring, "ICUShowStocksMonitoring", false)                                                    \
    X(Flag, ShowBlankRequestingDoctor, "ICUhowBlankRequestingDoctor", false)                                           \
    X(Flag, DontAllowDischargeIfOXOpen, "ICUDontAllowDischargeIfOXOpen", false)                                        \
    X(Flag, showDietCounsel, "NurseShowDietCounsel", false)                                                            \
    X(Flag, UseBFileFixRate, "ICUseBFileFixRate", false)                                                               \
    X(Text, BirCSlipFormat, "BirCSlipFormat", QString())                                                               \
    X(Flag, FifteenCSlipFormat, "FifteenCSlipFormat", false)                                                           \
    X(Flag, HideProcedureSuppliesRpt, "HideProcedureSuppliesRpt", false)                                               \
    X(Text, NewCSlipFormat, "CSlipFormat", QString())                                                                  \
    X(Flag, AskForHAMADetails, "AskForHAMADetails", false)                                                             \
    X(Text, RequireCF4Start, "CF4RequireStart", QString())                                                             \
    X(Flag, AskForReasonTransfer, "AskForReasonTransfer", false)                                                       \
    X(Flag, NoPNFByPass, "NoPNFByPass", false)                                                                         \
    X(Flag, CheckPNF, "CheckPNF", false)                                                                               \
    X(Flag, DontRequireICDOnECU, "DontRequireICDOnECU", false)                                                         \
    X(Text, TestServer, "TestServerIP", QString())                                                                     \
    X(Text, LiveServer, "LiveServerIP", QString())                                                                     \
    X(Flag, HideServerIP, "HideServerIP", false)                                                                       \
    X(Flag, ERFeeOnDischarge, "NurseERFeeOnDischarge", false)                                                          \
    X(Int16, MaxRespiratoryRate, "MaxRespiratoryRate", 200)                                                            \
    X(Flag, PipeOXNoInitialCharge, "PipeOXNoInitialCharge", false)                                                     \
    X(Flag, DcrOrderValidateCF4, "DcrOrderValidateCF4", false)                                                         \
    X(Flag, NursePrintCF4, "ICUPrintCF4", false)                                                                       \
    X(Int16, DiastolicMin, "DiastolicMin", 0)                                                                          \
    X(Int16, SystolicMax, "SystolicMax", 300)                                                                          \
    X(Flag, UseHMOICURateField, "UseHMOICURateField", false)                                                           \
    X(Flag, LabTabularSelection, "LabTabularSelection", false)                                                         \
    X(Flag, HideExtraMeal, "ICUHideExtraMeal", false)                                                                  \
    X(Flag, ShowCF4, "ICUShowCF4", false)                                                                              \
    X(Flag, HistoricalUseLabFormat, "HistoricalUseLabFormat", false)                                                   \
    X(Flag, AssessmentRemarksPerColumn, "ICUAssessmentRemarksPerColumn", false)                                        \
    X(Flag, AcknowledgeNewPx, "ICUAcknowledgeNewPx", false)                                                            \
    X(Flag, DisableGenie, "ICUDisableGenie", false)                                                                    \
    X(Flag, HideReqDocPHCS, "HideReqDocPHCS", false)                                                                   \
    X(Flag, ReturnERPostedItems, "NurseReturnERPostedItems", false)                                                    \
    X(Flag, CheckZPDFirstPackage, "ICUCheckZPDFirstPackage", false)                                                    \
    X(Flag, UseNewReportsSetting, "ICUUseNewReportsSetting", false)                                                    \
    X(Flag, HideEQReport, "HideEQReport", false)                                                                       \
    X(Flag, HBPSDoctorAccess, "HBPSDoctorAccess", false)                                                               \
    X(Flag, SMSDischargeOrder, "NurseSMSDischargeOrder", false)                                                        \
    X(Flag, HBPSSearchRVS, "HBPSSearchRVS", false)                                                                     \
    X(Flag, HideBillingCheckList, "HideBillingCheckList", false)                                                       \
    X(Flag, RetainDataRevokeDischarge, "RetainDataRevokeDischarge", false)                                             \
    X(Flag, NewDischargeMedication, "NewDischargeMedication", false)                                                   \
    X(Flag, HBPSMoreThan5Dr, "NurseHBPSMoreThan5Dr", false)                                                            \
    X(Flag, ShowDoctorRoles, "NurseShowDoctorRoles", false)                                                            \
    X(Flag, HideCaseRateOptions, "HideCaseRateOptions", false)                                                         \
    X(OpenFlag, AllowDecimalQty, "ICUDecimalQty", false)                                                               \
    X(Flag, NoDefaultRequestingDR, "ICUNoDefaultRequestingDR", false)                                                  \
    X(Int32, PortableAmount, "RadioPortableAmount", 100)                                                               \
    X(Flag, ShowMSSReferral, "ShowMSSReferral", false)                                                                 \
    X(Flag, EnableOneTimeResultPrint, "ICUOneTimeResultPrint", false)                                                  \
    X(Flag, EnableLabPrintTagging, "ICUEnableLabPrintTagging", false)                                                  \
    X(Flag, DisableLabPrintResult, "ICUDisableLabPrintResult", false)                                                  \
    X(Flag, ShowHistopathRequest, "ICUShowHistopathRequest", false)                                                    \
    X(Flag, ShowHemoNotice, "ICUShowHemoNotice", false)                                                                \
    X(Note, NurseNotifyRevokedNote, "NurseNotifyRevokedNote", QString())                                               \
    X(Flag, NotifyRevokedRequests, "NurseNotifyRevokedRequests", false)                                                \
    X(Flag, ShowLBAbnormal, "ICUShowLBAbnormal", false)                                                                \
    X(Flag, DontPrintToInclude, "DontPrintToInclude", false)                                                           \
    X(Flag, EnableAMPickUPNonLB, "EnableAMPickUPNonLB", false)                                                         \
    X(Flag, LabToInclude, "ICULabToInclude", false)                                                                    \
    X(Flag, CheckPendingReturnDcrOrder, "NurseDcrOrderPendingReturn", false)                                           \
    X(Flag, CheckPendingResultDcrOrder, "NurseDcrOrderPendingResult", false)                                           \
    X(Text, OXTankItemCode, "ICUOXTankItemCode", QString())                                                            \
    X(Flag, HideCSPHRequestAmt, "NurseHideCSPHRequestAmt", false)                                                      \
    X(Flag, AllowPrintHCPDraft, "AllowPrintHCPDraft", false)                                                           \
    X(Flag, HMOOverrideICURate, "HMOOverrideICURate", false)                                                           \
    X(Flag, Has3rd4thDxFields, "NurseHas3rd4thDxFields", false)                                                        \
    X(Flag, HMORateByRoomClass, "ICUHMORateByRoomClass", false)                                                        \
    X(Flag, EnableHMORate, "EnableICUHMORate", false)                                                                  \
    X(Flag, NoChargesAfterDOrder, "NoChargesAfterDOrder", false)                                                       \
    X(Flag, ChkUnpaidAssessDOrder, "ChkUnpaidAssessDOrder", false)                                                     \
    X(Flag, ClinAssessRequireDx, "ClinAssessRequireDx", false)                                                         \
    X(Flag, HidePackageItemPrice, "HidePackageItemPrice", false)                                                       \
    X(Flag, DontMixPackages, "DontMixPackages", false)                                                                 \
    X(Flag, OnlyShowPackageCSlip, "OnlyShowPackageCSlip", false)                                                       \
    X(Flag, NoDirectReturnSupplies, "NoDirectReturnSupplies", false)                                                   \
    X(Flag, DisableRoomTransferNotice, "DisableRoomTransferNotice", false)                                             \
    X(Flag, NoPackageItemExclude, "NoPackageItemExclude", false)                                                       \
    X(Flag, InventoryRoomClassRate, "InventoryRoomClassRate", false)                                                   \
    X(Flag, DisablePackageIfNotTagged, "DisablePackageIfNotTagged", false)                                             \
    X(Flag, ShowNewFormatIncomeReport, "ShowNewFormatIncomeReport", false)                                             \
    X(Flag, ShowSummaryProceduralICU, "ShowSummaryProceduralICU", false)                                               \
    X(Flag, ShowAdmissionSpecification, "ICUShowAdmissionSpecification", false)                                        \
    X(Flag, DisableAutoUCaseHBPS, "DisableAutoUCaseHBPS", false)                                                       \
    X(Flag, EnablePulmoResultPrint, "EnablePulmoResultPrint", false)                                                   \
    X(Flag, ShowICUTransInOut, "ICUTransInOut", false)                                                                 \
    X(Flag, ShowICUDischarged, "ICUDischarged", false)                                                                 \
    X(Flag, ShowICUMonlthlySummaryData, "ICUMonlthlySummaryData", false)                                               \
    X(Flag, ShowICUMonthlyIncome, "ICUMonthlyIncome", false)                                                           \
    X(Flag, ShowICUPxSummary, "ICUPxSummary", false)                                                                   \
    X(Flag, ShowICUAdmissionRec, "ICUAdmissionRec", false)                                                             \
    X(Flag, Show24HrCensus, "ICU24HrCensus", false)                                                                    \
    X(Flag, ShowReprintLab, "ICUShowReprintLab", false)                                                                \
    X(Flag, DisableLBCancellation, "DisableLBCancellation", false)                                                     \
    X(Flag, EnableCashAssessmentForAll, "ICUEnableCashAssessmentForAll", false)                                        \
    X(Flag, UseICURates, "UseICURates", false)                                                                         \
    X(Flag, UseICURatesClinical, "UseICURatesClinical", false)                                                         \
    X(Flag, SupervisorEditAmountPostCharge, "ICUSupervisorEditAmountPostCharge", false)                                \
    X(Flag, ShowDosagePostMedicines, "ICUShowDosagePostMedicines", false)                                              \
    X(Flag, AllowByPassCashBasis, "isAllowByPassCashBasis", false)                                                     \
    X(Flag, FreeTypingPT, "FreeTypingPT", false)                                                                       \
    X(Flag, CheckCredLim, "CheckCredLim", false)                                                                       \
    X(Flag, NurseShift6AMTime, "NurseShift6AMTime", false)                                                             \
    X(Flag, NurseShowDosage, "NurseShowDosage", false)                                                                 \
    X(Flag, NurseShowRoute, "NurseShowRoute", false)                                                                   \
    X(Flag, ShowSchedExamReq, "ShowSchedExamReq", false)

// The load depends on this object being copyable: LoadParameters keeps the last parsed one in a
// static, and when the database returns the same bytes again it assigns that copy without parsing.
// A value written directly to AllowDecimalQty thus lasts until the next successful load, which
// puts the loaded value back even if the rows did not change.
class clsParameters {
public:
    // Created at the first call, which loads nothing: until LoadParameters has run, the switches
    // are false, 0 or empty. Hold the result by reference, since a copy misses later loads.
    static clsParameters& Shared();

    // Back to the values before the first load: false, empty or 0 (the bounds 300, 200 and 100 come with a load).
    void Reset() { *this = clsParameters(); }

    // Starts from the defaults and applies the active rows (status '1') of STATION..tbNurseSetup. A number row
    // that does not convert is skipped and logged. When the rows cannot be read at all the switches keep what the
    // previous load gave them and the error reaches the caller (LoadHospitalSettings logs it). The row
    // NurseAllowZeroOnHand decides the hospital-wide AllowZeroOnHand; NoChargesAfterDOrder "1" also switches on
    // NoRequestingAfterFinalNotice.
    void LoadParameters();

    // Every switch by its property name (flags as bool, texts as text, numbers as int): settings reports, tests.
    QVariantMap Properties() const;

// The kind is looked up as a type in station_switch, so the entry for SystolicMax declares a
// member of type station_switch::Int16; its Field and its default 300 are unused here.
// AllowDecimalQty becomes a bare bool without an initialiser, so a local clsParameters needs
// SetDefaults before that flag is read. The shared object, being static, starts zeroed.
#define QUELLMAR_DECLARE_STATION_SWITCH(kind, property, field, byDefault) station_switch::kind property;
    // A new switch of an existing kind needs just its entry in the list. A new kind also needs a
    // type in station_switch, a setter named Apply plus the kind, and forms of Put and AsVariant
    // that accept it. Give each Field to one entry only: the lookup returns a single match, so
    // another entry with the same Field would keep its default.
    QUELLMAR_STATION_SWITCHES(QUELLMAR_DECLARE_STATION_SWITCH)
#undef QUELLMAR_DECLARE_STATION_SWITCH

private:
    // Turns the listed literal into the stored type, for instance the int 200 into a qint16. The
    // conversion does not check the range, so a listed default must fit its kind: at most 32767
    // for Int16.
    template <class T, class V> static void Put(StationSetting<T>& setting, const V& value) {
        setting.Set(T(value));
    }
    // Serves OpenFlag members, which have no Set. A Flag member cannot land here, because it
    // converts only to a const reference, which does not bind to bool&.
    static void Put(bool& setting, bool value) {
        setting = value;
    }
    // Has to run before the rows are applied, because a switch without a usable row keeps what
    // this put there. It also forgets the zero-on-hand row, so a load that finds none leaves
    // AllowZeroOnHand as it is.
    void SetDefaults();
    // Can only switch on. Rows "1" and "0" for one Field leave the flag true in either order. For
    // the same reason a flag listed with the default true could not be switched off by a row.
    void ApplyFlag(StationSetting<bool>& setting, const StationSwitchRow& row);
    void ApplyOpenFlag(bool& setting, const StationSwitchRow& row);
    // An empty value is skipped rather than stored, so a row cannot blank a text. With several
    // rows for one Field the last non-empty one read stays, and the query sets no order among
    // them.
    void ApplyText(StationSetting<QString>& setting, const StationSwitchRow& row);
    // The value is only the switch here; the Description is the text. Text and Note are one C++
    // type, so the kind in the list alone decides which of the two setters runs.
    void ApplyNote(StationSetting<QString>& setting, const StationSwitchRow& row);
    // One to four plain digits are converted directly, since 9999 fits a qint16. Five digits may
    // not, as 40000 exceeds 32767, so longer texts and those with a sign, blank or point go to
    // text::CInt. If that throws, the switch keeps what it had, such as the default 200 of
    // MaxRespiratoryRate.
    void ApplyInt16(StationSetting<qint16>& setting, const StationSwitchRow& row);
    // Works like ApplyInt16 with a limit of nine digits: 999999999 fits a qint32, whose top is
    // 2147483647, while ten digits might not. So "250" for PortableAmount is stored at once and
    // "2500000000" goes to text::CLng. An empty value is skipped without a log entry.
    void ApplyInt32(StationSetting<qint32>& setting, const StationSwitchRow& row);
    // Writes the two hospital-wide settings that station rows decide.
    void ApplyHospitalWideRows() const;

    // The value of the last NurseAllowZeroOnHand row that read "1" or "0".
    std::optional<bool> zeroOnHandRow_;
};
