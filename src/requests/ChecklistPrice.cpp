/*
 * Works out the amount of one checklist exam and looks up its cash-basis mark, both with queries
 * on the shared connection. PriceChecklistExam picks a single source for the base amount, either
 * the rate procedure or a rate column of the department's exam table, and then lets the HMO and
 * international adjustments work on it in that order. An empty string stands for an unpriced exam
 * all the way through. Nothing is caught here, so a failing query ends the whole call.
 */
#include "requests/ChecklistPrice.h"
#include "chart/OrdersGrid.h"
#include "core/ExamPrice.h"
#include "core/HospitalSettings.h"
#include "core/PatientInfo.h"
#include "core/Rates.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "requests/frmExamChecklist.h"

using namespace modGlobals;

namespace requests {

namespace {

// The first row's amount as the catalogue holds it; no row or no amount leaves the exam unpriced.
QString FirstAmount(const db::Recordset& rs) {
    if (rs.Eof()) return {};
    const db::Field amount = rs.Fields(QStringLiteral("Amount"));
    return amount.IsNull() ? QString() : amount.Text();
}

// Three arguments, or a fourth naming the station whose rates apply.
QString RateProcedure(const QString& dept, const QString& roomClass, const QString& code, const QString& station) {
    if (station.isEmpty())
        return FirstAmount(Db().Open(QStringLiteral("STATION..Nurse_GetExamAmount ?, ?, ?"), {dept, roomClass, code}));
    return FirstAmount(
        Db().Open(QStringLiteral("STATION..Nurse_GetExamAmount ?, ?, ?, ?"), {dept, roomClass, code, station}));
}

// rateF or RateG of the department's own exam table.
QString TableRate(const ChecklistMember& member, const char* column, const QString& code) {
    // Table and column names cannot be bound as parameters, so they are put into the text and only
    // the code is bound. For the CT member and RateG this reads "Select CTExamID as Code ,RateG as
    // Amount From Build_File..TbCoCTExam where CTExamID = ?".
    const QString sql = QStringLiteral("Select %1 as Code ,%2 as Amount From %3 where %1 = ?")
                            .arg(QLatin1String(member.examKey), QLatin1String(column), QLatin1String(member.examTable));
    return FirstAmount(Db().Open(sql, {code}));
}

} // namespace

QString PriceChecklistExam(const ChecklistMember& member, const QString& code, const QString& IdNum,
                           const QString& RoomID, const QString& roomClass) {
    const auto& p = clsParameters::Shared();
    const QString dept = QString::fromLatin1(member.dept);
    // Cleared before the first query, so a database error cannot leave the previous exam's rate
    // behind.
    SelectedExamRate.clear();
    QString price;
    // The first matching case wins: the hospital-wide ICU setting overrides both table rates, and
    // for CT the RateG of an ICU patient comes before the rateF of class "F".
    if (p.UseICURatesClinical) {
        price = RateProcedure(dept, roomClass, code, QStringLiteral("ICU"));
    } else if (member.pricing == ChecklistPricing::SpecialAndIcuRate && RadioExamsAtICURate && IsPatientInICU(IdNum)) {
        price = TableRate(member, "RateG", code);
    } else if (member.pricing != ChecklistPricing::RateProcedure &&
               GetPatientRateClass(IdNum, PatientTypeCode, RoomID) == QStringLiteral("F")) {
        price = TableRate(member, "rateF", code);
    } else {
        price = RateProcedure(dept, roomClass, code, QString());
    }
    if (roomClass == QStringLiteral("H") && p.HMOOverrideICURate && p.HMORateByRoomClass) {
        price = PriceAtHMORate(price, IdNum, RoomID, dept, code);
    }
    if (p.AllowInternationalRate && !price.isEmpty() && IsInternationalPatient(IdNum))
        price = ExamAmountText(price.toDouble() * 1.1);
    SelectedExamRate = price;
    return price;
}

CashBasisRestriction RestrictionOf(const QString& examTable, const QString& examKey, const QString& code,
                                   const QString& section) {
    QString sql =
        QStringLiteral("Select IsNull(Unrestricted, '0') as Value from %1 where %2 = ?").arg(examTable, examKey);
    // The values must keep the order of the question marks: the code first, then the section if
    // there is one.
    db::Params params{code};
    if (!section.isEmpty()) {
        sql += QStringLiteral(" and OtherSectionID = ?");
        params << section;
    }
    const db::Recordset rs = Db().Open(sql, params);
    if (rs.Eof()) return CashBasisRestriction::NotInCatalogue;
    return text::Trim(rs.Fields(QStringLiteral("Value")).Text()) == QStringLiteral("0")
               ? CashBasisRestriction::Restricted
               : CashBasisRestriction::Unrestricted;
}

// Searches the whole table without a section. The member needs an exam table and key, as each one
// with a clearance has.
CashBasisRestriction RestrictionOf(const ChecklistMember& member, const QString& code) {
    return RestrictionOf(QString::fromLatin1(member.examTable), QString::fromLatin1(member.examKey), code);
}

} // namespace requests
