#include "core/HospitalSettings.h"
#include "core/UserRights.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/text/ZoneFree.h"

#include <QDebug>
#include <span>
#include <variant>

namespace modGlobals {

QString HospitalName;
QString HospitalAddress;
bool ListDrugsByGeneric = false;
QString MTSServerName;
bool NursePrint = false;
QString HospitalPhone;
QString SiteCode;
bool LBDirectCharging = false;
bool XRDirectCharging = false;
bool USDirectCharging = false;
bool CTDirectCharging = false;
bool HSDirectCharging = false;
bool ShowAmounts = false;
bool PrintChargeSlip = false;
bool CutoffClearance = false;
QDateTime CutoffClearanceTime;
bool ValidateRoomTransfer = false;
bool AllowRoomTransferWithPendingRequest = false;
bool AllowICUPostChargesIfCashBasis = false;
bool ClinicalRateByAccommodation = false;
QString RateForClinicalAssessment;
bool AutoSaveDischargeOrderDateTime = false;
bool AllowSupervisorCancelCharges = false;
bool AllowPostReturnMedicinesInICU = false;
bool AllowClinicalAssessmentWithoutValidation = false;
bool AllowEntryOfReasonForCancellation = false;
bool AllowByPassClinicalCashBasis = false;
qint16 PSIOxygenComputationType = 0;
bool AllowOpenCloseTank = false;
bool StatAllowed = false;
double CashStatRate = 0;
bool AllowZeroOnHand = false;
bool UseListCost = false;
bool UseCompanyPrice = false;
bool AllowEditAmount = false;
bool ClearFinalDiag = false;
bool RequireRadioReason = false;
bool UseICDNurseDischarge = false;
bool RequireNurseMedicalFee = false;
bool AllowBillingCheckListEntry = false;
bool MultipleDxNurseCaseRate = false;
bool RequireCaseRateTag = false;
bool EnableSaveButtonDischargeOrder = false;
bool HighAlert = false;
bool AllowOPDShowLabSpecimen = false;
bool PHQtyBaseFrequency = false;
bool TakeHomeMeds = false;
bool AllowNurseToDischarge = false;
bool ShowBillClaimSlip = false;
bool AutoBillingDate = false;

bool ICUNoPreprinted = false;
bool ValidateUnusedMedClearance = false;
bool RadioExamsAtICURate = false;
bool ICUClinicalDFStat = false;
QString ICUAutoRemarks;
bool ShowPrecautions = false;
bool DOrderCaseRate = false;
bool AdmMedsAdvQty = false;
bool NoRoomTransfer = false;
bool NoRequestingAfterFinalNotice = false;
bool PrintPHCSRequest = false;
bool AppendDrugDescCharge = false;
qint16 AssessmentMaxItems = 0;
bool NurseResultDispositionOnly = false;
bool EditVSByAuthor = false;
bool VSAllowINC = false;
bool AllowEditDeleteVitalSigns = false;
bool ShowDischargeInstructions = false;
bool PHICOneDay = false;

namespace {

using Setting = std::variant<bool*, QString*, qint16*, double*, QDateTime*>;

enum class After { Reset, Kept };

struct Column {
    const char* name;
    Setting setting;
    After after = After::Reset;
    const char* resetText = ""; // the one text that is reset rather than kept
};

// In the order the columns are read.
const Column kHospitalInfo[] = {
    {"Company", &HospitalName, After::Kept},
    {"Address1", &HospitalAddress, After::Kept},
    {"Bygeneric", &ListDrugsByGeneric, After::Kept},
    {"MTSServerName", &MTSServerName, After::Kept},
    {"IsNursePrint", &NursePrint},
    {"PhoneNum", &HospitalPhone, After::Kept},
    {"ClientName", &SiteCode, After::Kept},
    {"IsLBDirectCharging", &LBDirectCharging},
    {"IsXRDirectCharging", &XRDirectCharging},
    {"IsUSDirectCharging", &USDirectCharging},
    {"IsCTDirectCharging", &CTDirectCharging},
    {"IsHSDirectCharging", &HSDirectCharging},
    {"IsShowAmount", &ShowAmounts},
    {"IsPrintChargeSlip", &PrintChargeSlip},
    {"IsCutoffClearance", &CutoffClearance},
    {"CutoffClearanceTime", &CutoffClearanceTime, After::Kept},
    {"IsValidateRoomTransfer", &ValidateRoomTransfer},
    {"IsAllowRoomTransferWithPendingRequest", &AllowRoomTransferWithPendingRequest},
    {"IsAllowICUPostChargesIfCashBasis", &AllowICUPostChargesIfCashBasis},
    {"IsRateforClinicalAssessmentByAccomodation", &ClinicalRateByAccommodation},
    {"RateForClinicalAssessment", &RateForClinicalAssessment, After::Reset, "A"},
    {"IsAutoSavingOfDischargeOrderDateTime", &AutoSaveDischargeOrderDateTime},
    {"IsAllowSupervisorCodeForCancellationOfCharges", &AllowSupervisorCancelCharges},
    {"IsAllowPostReturnMedicinesInICU", &AllowPostReturnMedicinesInICU},
    {"IsAllowClinicalAssessmentWithoutValidation", &AllowClinicalAssessmentWithoutValidation},
    {"IsAllowEntryOfReasonForCancellation", &AllowEntryOfReasonForCancellation},
    {"IsAllowByPassClinicalDepartmentCashBasis", &AllowByPassClinicalCashBasis},
    {"PSIOxygenComputationType", &PSIOxygenComputationType},
    {"isAllowOpenCloseTank", &AllowOpenCloseTank},
    {"isStat", &StatAllowed},
    {"CashStatRate", &CashStatRate, After::Kept},
    {"AllowZeroOnHand", &AllowZeroOnHand},
    {"isListCost", &UseListCost},
    {"isCompanyPrice", &UseCompanyPrice},
    {"isAllowEditAmount", &AllowEditAmount},
    {"isClearFinalDiag", &ClearFinalDiag},
    {"blnRequireRadioReason", &RequireRadioReason},
    {"UseICDNurseDischarge", &UseICDNurseDischarge},
    {"RequireNurseMedicalFee", &RequireNurseMedicalFee},
    {"IsAllowBillingCheckListEntry", &AllowBillingCheckListEntry},
    {"MultipleDxNurseCaseRate", &MultipleDxNurseCaseRate},
    {"RequireCaseRateTag", &RequireCaseRateTag},
    {"EnableSaveButtonDischargeOrder", &EnableSaveButtonDischargeOrder},
    {"HighAlert", &HighAlert},
    {"IsAllowOPDShowLabSpecimen", &AllowOPDShowLabSpecimen},
    {"PHQtyBaseFrequency", &PHQtyBaseFrequency},
    {"TakeHomeMeds", &TakeHomeMeds},
    {"IsAllowNurseToDischarge", &AllowNurseToDischarge},
    {"IsShowBillClaimSlip", &ShowBillClaimSlip},
    {"AutoBillingDate", &AutoBillingDate},
};

const Column kNursingSettings[] = {
    {"ICUNoPreprinted", &ICUNoPreprinted},
    {"ValidateUnusedMedClearance", &ValidateUnusedMedClearance},
    {"ICU_RadioExams_ICURate", &RadioExamsAtICURate},
    {"ICUClinicalDFSTAT", &ICUClinicalDFStat},
    {"ICUAutoRemarks", &ICUAutoRemarks, After::Kept},
    {"ShowPrecautions", &ShowPrecautions},
    {"DOrderCaseRate", &DOrderCaseRate},
    {"AdmMedsAdvQty", &AdmMedsAdvQty},
    {"NoRoomTransfer", &NoRoomTransfer},
    {"NoRequestingAfterFinalNotice", &NoRequestingAfterFinalNotice},
    {"PrintPHCSRequest", &PrintPHCSRequest},
    {"AppendDrugDescCharge", &AppendDrugDescCharge},
    {"AssessmentMaxItems", &AssessmentMaxItems},
    {"NurseResultDispositionOnly", &NurseResultDispositionOnly},
    {"EditVSByAuthor", &EditVSByAuthor},
    {"VSAllowINC", &VSAllowINC},
    {"AllowEditDeleteVitalSigns", &AllowEditDeleteVitalSigns},
    {"ShowDischargeInstructions", &ShowDischargeInstructions},
    {"PHICOneDay", &PHICOneDay},
};

bool IsNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// A number's value, read in place as the variant would convert it: the settings are read at every opening.
double NumberOf(const QVariant& v) {
    const void* held = v.constData();
    switch (v.typeId()) {
    case QMetaType::Int: return *static_cast<const int*>(held);
    case QMetaType::UInt: return *static_cast<const uint*>(held);
    case QMetaType::LongLong: return static_cast<double>(*static_cast<const qlonglong*>(held));
    case QMetaType::ULongLong: return static_cast<double>(*static_cast<const qulonglong*>(held));
    case QMetaType::Double: return *static_cast<const double*>(held);
    case QMetaType::Float: return *static_cast<const float*>(held);
    default: return v.toDouble();
    }
}

// The conversions of the original platform; nullopt where it raised "Type mismatch" or "Overflow".
std::optional<bool> ToFlag(const QVariant& v) {
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    if (IsNumber(v)) return NumberOf(v) != 0;
    const QString t = text::Trim(v.toString());
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
    if (text::IsNumeric(t)) return text::CDbl(t) != 0;
    return std::nullopt;
}

std::optional<qint16> ToInt16(const QVariant& v) {
    try {
        if (v.typeId() == QMetaType::Bool) return static_cast<qint16>(v.toBool() ? -1 : 0);
        if (IsNumber(v)) return text::CInt(NumberOf(v));
        return text::CInt(v.toString());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<double> ToDouble(const QVariant& v) {
    try {
        if (IsNumber(v)) return NumberOf(v);
        return text::CDbl(v.toString());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<QDateTime> ToDateTime(const QVariant& v) {
    if (v.typeId() == QMetaType::QDateTime) return text::ZoneFree(v.toDateTime());
    if (v.typeId() == QMetaType::QDate) return text::ZoneFree(v.toDate());
    if (IsNumber(v)) return std::nullopt;
    // The settings' times (the cut-off time) are read at every opening and seldom change: the text last read is
    // remembered with its time.
    static QString lastText;
    static std::optional<QDateTime> lastTime;
    const QString t = text::Trim(v.toString());
    if (t != lastText || t.isNull() != lastText.isNull()) {
        lastTime = text::ParseDateTime(t);
        lastText = t;
    }
    return lastTime;
}

// Puts the column's value into its setting when it converts to the setting's type; a null never does.
void Convert(const QVariant& v, const Setting& setting) {
    if (v.isNull()) return;
    std::visit(
        [&v](auto* target) {
            using T = std::remove_pointer_t<decltype(target)>;
            std::optional<T> converted;
            if constexpr (std::is_same_v<T, bool>)
                converted = ToFlag(v);
            else if constexpr (std::is_same_v<T, qint16>)
                converted = ToInt16(v);
            else if constexpr (std::is_same_v<T, double>)
                converted = ToDouble(v);
            else if constexpr (std::is_same_v<T, QDateTime>)
                converted = ToDateTime(v);
            else
                converted = v.toString();
            if (converted) *target = std::move(*converted);
        },
        setting);
}

// A setting that is not kept goes back to its reset value before its column is read.
void Reset(const Column& c) {
    std::visit(
        [&c](auto* target) {
            using T = std::remove_pointer_t<decltype(target)>;
            if constexpr (std::is_same_v<T, QString>)
                *target = QString::fromLatin1(c.resetText);
            else
                *target = T{};
        },
        c.setting);
}

// Where each setting's column stands among a table's fields, by name without regard to case (-1: not there). The
// settings are read at every chart opening and their tables keep their columns: the places are found again only
// when the fields differ from the last read of the table.
const std::vector<int>& FieldsOfColumns(const QStringList& names, std::span<const Column> columns) {
    struct Places {
        QStringList names;
        std::vector<int> at;
    };
    static QHash<const Column*, Places> known;
    Places& places = known[columns.data()];
    if (places.at.size() == columns.size() && places.names == names) return places.at;
    QHash<QString, int> index;
    for (int i = 0; i < names.size(); ++i)
        index.insert(names[i].toLower(), i);
    places.names = names;
    places.at.clear();
    for (const Column& c : columns)
        places.at.push_back(index.value(QString::fromLatin1(c.name).toLower(), -1));
    return places.at;
}

// Puts one table's first row into its settings: the row read holds that table's fields from `from` on, `count` of
// them. Without a row every setting that is not kept goes back to its reset value. Nothing here can fail: the
// settings are written in place.
void ApplySettingsRow(const db::Recordset& rs, bool hasRow, qsizetype from, qsizetype count,
                      std::span<const Column> columns) {
    if (!hasRow) {
        for (const Column& c : columns)
            if (c.after == After::Reset) Reset(c);
        return;
    }
    const auto& row = rs.RowAt(rs.AbsolutePosition());
    const QStringList& names = rs.FieldNames();
    const std::vector<int>& at =
        FieldsOfColumns(from == 0 && count == names.size() ? names : names.mid(from, count), columns);
    for (size_t i = 0; i < columns.size(); ++i) {
        const Column& c = columns[i];
        if (c.after == After::Reset) Reset(c);
        if (at[i] >= 0) Convert(row[static_cast<size_t>(from + at[i])], c.setting);
    }
}

// Reads the first row of one settings table into its settings only when the table could be read; a failed read
// leaves every setting of the table as it was.
void LoadSettingsRow(const QString& sql, std::span<const Column> columns) {
    std::optional<db::Recordset> read;
    try {
        read.emplace(Db().Open(sql));
    } catch (const std::exception& e) {
        qWarning().noquote() << "Hospital settings kept from the previous load; cannot read (" << sql
                             << "):" << e.what();
        return;
    }
    ApplySettingsRow(*read, !read->Eof(), 0, read->FieldCount(), columns);
}

// Both tables' first rows side by side in one reading, each behind a mark that says where its fields begin. Each
// table holds its one row: read side by side they cost the database no table of its own to build, where a join that
// kept the row of one table without the other's would. False when they cannot be read so (a table missing, or one
// without a row): each is then read apart, and only the one that cannot be read keeps its settings.
bool LoadBothSettingsRows() {
    static const QString sql = QStringLiteral(
        "SELECT TOP 1 1 AS HospitalInfoRow, h.*, 1 AS NursingSettingsRow, s.* "
        "FROM PATIENT_DATA..tbHospitalInfo h CROSS JOIN STATION..tbNursing_Settings s");
    std::optional<db::Recordset> read;
    try {
        read.emplace(Db().Open(sql));
    } catch (const std::exception&) {
        return false;
    }
    const db::Recordset& rs = *read;
    if (rs.Eof()) return false;
    const qsizetype fields = rs.FieldCount();
    const qsizetype nursing = rs.IndexOf(QStringLiteral("NursingSettingsRow"));
    if (rs.IndexOf(QStringLiteral("HospitalInfoRow")) != 0 || nursing < 1) return false;
    ApplySettingsRow(rs, true, 1, nursing - 1, kHospitalInfo);
    ApplySettingsRow(rs, true, nursing + 1, fields - nursing - 1, kNursingSettings);
    return true;
}

} // namespace

namespace {
int actionDepth = 0;
bool readInAction = false;
} // namespace

SettingsReadOnce::SettingsReadOnce(bool readAlready) {
    if (++actionDepth == 1 && readAlready) readInAction = true;
}

bool SettingsReadInAction() { return actionDepth > 0 && readInAction; }

SettingsReadOnce::~SettingsReadOnce() {
    if (--actionDepth == 0) readInAction = false;
}

void LoadHospitalSettings() {
    if (actionDepth > 0) {
        if (readInAction) return;
        readInAction = true;
    }
    if (!LoadBothSettingsRows()) {
        LoadSettingsRow(QStringLiteral("Select * from PATIENT_DATA..tbHospitalInfo"), kHospitalInfo);
        LoadSettingsRow(QStringLiteral("Select * from STATION..tbNursing_Settings"), kNursingSettings);
    }
    try {
        clsParameters::Shared().LoadParameters();
    } catch (const std::exception& e) {
        qWarning().noquote() << "Station settings kept from the previous load:" << e.what();
    } catch (...) {
        qWarning().noquote() << "Station settings kept from the previous load.";
    }
}

void ResetSettingsAndRights() {
    for (const auto& table : {std::span<const Column>(kHospitalInfo), std::span<const Column>(kNursingSettings)})
        for (const Column& c : table)
            std::visit([](auto* target) { *target = std::remove_pointer_t<decltype(target)>{}; }, c.setting);
    clsParameters::Shared().Reset();
    ResetPickedEmployee();
}

} // namespace modGlobals
