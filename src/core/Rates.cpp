/*
 * Finds the rate classes, patient tests and prices that entry windows need by asking the database.
 * The room's class is the base: the patient class functions fall back on it, and RateClassForItem
 * takes it unless a station switch sets the class to "Q". That class then selects the item's rate
 * in RateOfClass or GetHMORateByClass, and PriceAtHMORate lays the HMO rate over an amount the
 * caller already has. Some functions trap a failure and others let it reach the caller, so moving
 * one from one kind to the other changes what its callers must handle.
 */
#include "core/Rates.h"
#include "core/Lookup.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/text/Text.h"

namespace modGlobals {

using lookup::FirstText;
using lookup::HasRow;
using lookup::Trapped;
using text::Trim;

namespace {

// The first row's column as an amount; no row or a null amount is 0.
double FirstAmount(const QString& sql, const db::Params& params, const QString& field) {
    const db::Recordset rs = Db().Open(sql, params);
    // No row has to be caught before the field is read; the caller cannot tell this 0 from a
    // stored rate of 0.
    if (rs.Eof()) return 0;
    return rs.Fields(field).Double();
}

// A price lookup: a failure shows the common error message and leaves the row unpriced.
template <class F> std::optional<double> Price(F&& ask) {
    return Trapped<std::optional<double>>(std::nullopt, [&]() -> std::optional<double> { return ask(); });
}

// What the special-patient column says: "0", "1", "9", "JC", or empty for null.
QString Code(const db::Field& f) {
    const QVariant v = f.Value();
    if (v.isNull()) return {};
    bool numeric = false;
    const double n = v.toString().trimmed().toDouble(&numeric);
    // Whole numbers are rewritten without decimals or blanks, so "1.0" and " 1 " both compare
    // equal to "1". "1.5" and "JC" fail this test and come back as stored.
    if (numeric && n == static_cast<qint64>(n)) return QString::number(static_cast<qint64>(n));
    return v.toString();
}

// Does not trap errors itself: the two yes/no tests below wrap it, while GetHMORateByClass lets a
// failure through to its caller. Class "P" is the one they all look for.
QString HMOClass(const QString& IdNum) {
    return FirstText(QStringLiteral("RADIOLOGY..Radiology_CheckIfHMO ?"), {Trim(IdNum)}, QStringLiteral("Class"));
}

QString RateClassForItem(const QString& RoomID) {
    // With the switch on, the room is not looked up at all, so RoomID has no effect on the price.
    if (clsParameters::Shared().UseHMOICURateField) return QStringLiteral("Q");
    return GetRoomClassID(RoomID);
}

double RateOfClass(const QString& procedure, const QString& field, const QString& RoomID, const QString& DepartmentCode,
                   const QString& ItemCode) {
    const QString rateClass = RateClassForItem(RoomID);
    // Without a class there is no price column to ask for, so the answer is 0 and the procedure is
    // not run.
    if (Trim(rateClass).isEmpty()) return 0;
    return FirstAmount(procedure + QStringLiteral(" ?, ?, ?"), {DepartmentCode, ItemCode, rateClass}, field);
}

} // namespace

QString GetRoomClassID(const QString& RoomID) {
    return FirstText(QStringLiteral("STATION..sp_Nurse_Get_RoomClassification ?"), {Trim(RoomID)},
                     QStringLiteral("RoomClassID"));
}

QString GetPatientRateClass(const QString& IdNum, const QString& PatientType, const QString& RoomID) {
    const db::Recordset rs =
        Db().Open(QStringLiteral("STATION..sp_Nurse_Get_PatientType ?, ?"), {Trim(IdNum), Trim(PatientType)});
    // A patient the procedure does not know is priced by the room, as is one with a null or
    // unlisted code at the end.
    if (rs.Eof()) return GetRoomClassID(RoomID);
    const QString special = Code(rs.Fields(QStringLiteral("isSpecial")));
    // Code "0" is the ordinary patient: type "O" gets the fixed class "A", any other type the
    // class of the room.
    if (special == u'0') return PatientType == u'O' ? QStringLiteral("A") : GetRoomClassID(RoomID);
    if (special == u'1' || special == u'9') return QStringLiteral("F");
    return GetRoomClassID(RoomID);
}

QString GetMarrowbyType(const QString& IdNum, const QString& PatientType, const QString& RoomID) {
    const db::Recordset rs =
        Db().Open(QStringLiteral("STATION..sp_Nurse_Get_MarrowbyType ?, ?"), {Trim(IdNum), Trim(PatientType)});
    // Differs from GetPatientRateClass in three ways: no row gives "A" instead of the room's
    // class, type "O" with code "0" gives "B", and "JC" rather than "9" joins "1" in class "F".
    // Code "9" therefore ends at the room's class here.
    if (rs.Eof()) return QStringLiteral("A");
    const QString foundation = Code(rs.Fields(QStringLiteral("marrowby")));
    if (foundation == u'0') return PatientType == u'O' ? QStringLiteral("B") : GetRoomClassID(RoomID);
    if (foundation == u'1' || foundation == QLatin1String("JC")) return QStringLiteral("F");
    return GetRoomClassID(RoomID);
}

QString GetOPDRateType(const QString& IdNum) {
    return FirstText(QStringLiteral("PATIENT_DATA..sp_Get_OPD_Classification ?"), {Trim(IdNum)},
                     QStringLiteral("RateType"));
}

bool IsHMOClassPatient(const QString& IdNum) {
    return Trapped(false, [&] { return HMOClass(IdNum) == u'P'; });
}

bool IsHMOPatientForRequest(const QString& IdNum) {
    return Trapped(false, [&] { return HMOClass(IdNum) == u'P'; });
}

bool IsInternationalPatient(const QString& IdNum) {
    return Trapped(false, [&] {
        return FirstText(QStringLiteral("STATION..CheckIfInternational ?"), {IdNum},
                         QStringLiteral("isInternational")) == u'Y';
    });
}

bool IsSeniorCitizen(const QString& IdNum) {
    // The presence of a row is the whole answer; its columns are not read.
    return HasRow(QStringLiteral("Station..sp_Nurse_Check_Patient_IsSeniorCitizen ?"), {Trim(IdNum)});
}

std::optional<double> GetRateByClass(const QString&, const QString& RoomID, const QString& DepartmentCode,
                                     const QString& ItemCode) {
    return Price([&] {
        return RateOfClass(QStringLiteral("Station..Nurse_GetRateByClass"), QStringLiteral("Rate"), RoomID,
                           DepartmentCode, ItemCode);
    });
}

std::optional<double> GetHMORateByClass(const QString& IdNum, const QString& RoomID, const QString& DepartmentCode,
                                        const QString& ItemCode) {
    // The patient is tested first, so anyone outside class "P" costs one query and never reaches
    // the room or rate lookup.
    if (HMOClass(IdNum) != u'P') return std::nullopt;
    const QString rateClass = RateClassForItem(RoomID);
    if (Trim(rateClass).isEmpty()) return std::nullopt;
    const db::Recordset rs =
        Db().Open(QStringLiteral("Station..Nurse_GetHMORateByClass ?, ?, ?"), {DepartmentCode, ItemCode, rateClass});
    // FirstAmount would turn a missing or null rate into 0, and PriceAtHMORate would then replace
    // the class rate with 0. Nothing is returned instead, which keeps the two cases apart.
    if (rs.Eof() || rs.Fields(QStringLiteral("HMORate")).IsNull()) return std::nullopt;
    return rs.Fields(QStringLiteral("HMORate")).Double();
}

QString PriceAtHMORate(const QString& amount, const QString& IdNum, const QString& RoomID,
                       const QString& DepartmentCode, const QString& ItemCode) {
    const auto rate = GetHMORateByClass(IdNum, RoomID, DepartmentCode, ItemCode);
    // Fifteen digits keep large amounts out of exponent form: 1500000 stays "1500000". The
    // comparison with 0 also turns a negative zero into a plain "0".
    return rate ? QString::number(*rate == 0 ? 0.0 : *rate, 'g', 15) : amount;
}

std::optional<double> GetICURate(const QString& DepartmentCode, const QString& ItemCode) {
    return Price([&] {
        return FirstAmount(QStringLiteral("STATION..GetICURate ?, ?"), {DepartmentCode, ItemCode},
                           QStringLiteral("ICURate"));
    });
}

std::optional<double> GetHMOICURate(const QString& DepartmentCode, const QString& ItemCode) {
    return Price([&] {
        return FirstAmount(
            QStringLiteral("SELECT HMOICURate FROM Build_File..tbcoOtherRevenue WHERE OtherSectionID = ? "
                           "and OtherRevenueID = ?"),
            {Trim(DepartmentCode), Trim(ItemCode)}, QStringLiteral("HMOICURate"));
    });
}

std::optional<QString> GetPackageRateByClass(const QString& PackageID, const QString& RateClass) {
    // Two kinds of empty result leave here: nullopt after a failure, and an empty text for an
    // unknown package or class.
    return Trapped<std::optional<QString>>(std::nullopt, [&]() -> std::optional<QString> {
        const db::Recordset rs = Db().Open(
            QStringLiteral("Select RateA,RateB,RateC,RateD,RateE from INVENTORY..tbInvPackage where packageid = ?"),
            {Trim(PackageID)});
        if (rs.Eof()) return QString();
        const QString rateClass = Trim(RateClass);
        static const QString kClasses = QStringLiteral("ABCDE");
        // The class becomes part of a column name below, so only one capital letter from A to E
        // may pass. "b", "F" and "AB" all give empty text.
        if (rateClass.size() != 1 || !kClasses.contains(rateClass[0])) return QString();
        const double rate = rs.Fields(QStringLiteral("Rate") + rateClass).Double();
        // The price cell shows the number as the original's Str() wrote it: a blank where a minus sign would go.
        const QString digits = QString::number(rate, 'g', 15);
        // 1500 becomes " 1500" and -250 stays "-250".
        return rate < 0 ? digits : QStringLiteral(" ") + digits;
    });
}

std::optional<double> GetDoctorRate(const QString& DoctorID, const QString& RateClass) {
    return Price([&] {
        return FirstAmount(QStringLiteral("STATION..sp_Nurse_Get_Doctors_Rate ?, ?"), {Trim(DoctorID), Trim(RateClass)},
                           QStringLiteral("Amount"));
    });
}

bool DoctorHasBillRate(const QString& DoctorID) {
    // One active bill row above zero is enough, so the query stops at the first.
    return HasRow(QStringLiteral("Select TOP 1 1 from BUILD_FILE..tbCoDoctorBill Where DoctorID = ? and Status = 1 and "
                                 "Amount > 0"),
                  {Trim(DoctorID)});
}

} // namespace modGlobals
