/*
 * Reads a station's list of verified results awaiting print and marks one request printed once its
 * rows prove unchanged. WaitingResult snapshots the request's rows as text when constructed;
 * MarkPrinted reads the same list again under lock and compares. It must therefore be constructed
 * before printing starts.
 */
#include "chart/VerifiedResultMark.h"
#include "core/modGlobals.h"
#include "platform/db/SeenRows.h"
#include "platform/text/Text.h"

using namespace modGlobals;

namespace chart {

namespace {

// Indexed by ResultDepartment, so the order must follow the enum: CTScan is 2 and gives "CT".
const char* const kMasterFileCodes[] = {"LB", "XR", "CT", "US"};
constexpr int kListRequest = 4; // the request number's place in every department's list

QString ListStatement(ResultDepartment department) {
    return department == ResultDepartment::Laboratory ? QStringLiteral("STATION..sp_Nurse_Get_LabAutoPrint ?")
                                                      : QStringLiteral("STATION..sp_Nurse_Get_RadiologyAutoPrint ?, ?");
}

db::Params ListParams(ResultDepartment department) {
    if (department == ResultDepartment::Laboratory) return {StationCode};
    return {department == ResultDepartment::Ultrasound ? text::Trim(StationCode) : StationCode,
            static_cast<int>(department)};
}

// A request's rows as the list gives them, every value of each (the verification's date and who verified among them).
QStringList RowsOf(db::Recordset rs, const QString& requestNum) {
    // Only the list's side is trimmed, so a padded requestNum matches nothing. The separator keeps
    // "ab", "c" distinct from "a", "bc".
    QStringList rows;
    for (; !rs.Eof(); rs.MoveNext())
        if (text::Trim(rs.Fields(kListRequest).Text()) == requestNum)
            rows << db::SeenRow(rs, rs.FieldNames()).join(u'\x1f');
    return rows;
}

} // namespace

db::Recordset ResultsToPrint(ResultDepartment department) {
    return Db().Open(ListStatement(department), ListParams(department));
}

void MarkResultPrinted(ResultDepartment department, const QString& requestNum) {
    Db().Execute(QStringLiteral("STATION..sp_Comm_UpdateMasterFile ?, ?"),
                 {requestNum, QLatin1String(kMasterFileCodes[static_cast<int>(department)])});
}

// rows_ reads requestNum_, which must stay declared before it.
WaitingResult::WaitingResult(ResultDepartment department, QString requestNum)
    : department_(department), requestNum_(std::move(requestNum)),
      rows_(RowsOf(ResultsToPrint(department), requestNum_)) {}

WaitingResult::Marked WaitingResult::MarkPrinted() const {
    db::Transaction marking(Db());
    const QStringList now = RowsOf(Db().OpenLocked(ListStatement(department_), ListParams(department_)), requestNum_);
    // Tested before the comparison: two empty snapshots would be equal and get marked.
    if (now.isEmpty()) return Marked::Withdrawn;
    if (now != rows_) return Marked::VerifiedAgain;
    MarkResultPrinted(department_, requestNum_);
    marking.Commit();
    return Marked::Printed;
}

} // namespace chart
