/*
 * Decides whether an employee may use a guarded command, and fills the grid from which a nurse is
 * picked. A check runs from CheckUserRight through HasUserRight, which reads the stored rights
 * text and splits it into codes, and a refusal is shown only at the outer step. The picked
 * employee is shared global state, which stays until it is reset or overwritten.
 */
#include "core/UserRights.h"
#include "components/clsCurrentuser.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Prompter.h"

namespace modGlobals {

QString PickedEmployeeCode;
QString PickedEmployeeName;

void ResetPickedEmployee() {
    PickedEmployeeCode.clear();
    PickedEmployeeName.clear();
}

QString ReadUserRightsText(const QString& EmployeeID) {
    const db::Recordset rs = Db().Open(
        QStringLiteral("SELECT EmployeeRights FROM STATION..tbNurseUserRights WHERE EmployeeID = ?"), {EmployeeID});
    return rs.Eof() ? QString() : rs.Fields(QStringLiteral("EmployeeRights")).Text();
}

QStringList RightCodesOf(const QString& RightsText) {
    // An empty text or a lone "|" grants nothing. Otherwise "|1|22" splits into "", "1" and "22",
    // and dropping the first leaves the codes.
    if (RightsText.size() < 2) return {};
    QStringList elements = RightsText.split(u'|');
    // The part before the first bar is never a code.
    elements.removeFirst();
    return elements;
}

bool HasUserRight(const QString& RightCode, const QString& EmployeeID) {
    try {
        QString employee = text::Trim(EmployeeID);
        // Right "20" is tested for the validated user only: a refused validation finds no rights rather than
        // falling back to the signed-in nurse.
        if (employee.isEmpty() && RightCode != QLatin1String("20")) {
            // Thrown inside the try, so a missing sign-in ends as a message and a refusal, not as
            // an exception in the caller.
            if (!CurrentUser) throw std::runtime_error("No user is signed in.");
            employee = text::Trim(CurrentUser->EmployeeCode);
        }
        const QString wanted = text::Trim(RightCode);
        // Whole codes are compared after trimming: " 2" matches "2", but "22" does not.
        for (const QString& code : RightCodesOf(ReadUserRightsText(employee)))
            if (text::Trim(code) == wanted) return true;
        return false;
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return false;
    }
}

bool CheckUserRight(const rights::Right& right, const QString& EmployeeID) {
    if (HasUserRight(right.code.toString(), EmployeeID)) return true;
    // Rights without a refusal text, such as DischargeTab, are denied silently so the caller can
    // just disable something.
    if (!right.refusal.isEmpty())
        ui::MsgBox(right.refusal.toString(), ui::Buttons::OKOnly, right.title.toString(), ui::Icon::Information);
    return false;
}

bool SearchStationNurses(ui::FlexGrid& grid, const QString& TypedText) {
    grid.SetRows(2);
    grid.SetCols(4);
    const QStringList heading = QStringLiteral(" | Employee Code | Employee Name | Position ").split(u'|');
    const int widths[] = {80, 1200, 3000, 1900};
    for (int c = 0; c < 4; ++c) {
        grid.SetTextMatrix(0, c, heading[c]);
        grid.SetColWidth(c, widths[c]);
    }
    grid.ClearData();
    try {
        const db::Recordset rs =
            Db().Open(QStringLiteral("STATION..spNurse_SearchNurseUsers ?, ?"), {text::Trim(StationCode), TypedText});
        for (qsizetype r = 0; r < rs.RecordCount(); ++r) {
            const auto& row = rs.RowAt(r);
            // The empty first cell fills the narrow column 0, which moves the three result columns
            // under their headings. A shorter result row simply gives fewer cells.
            QStringList cells{QString()};
            for (int c = 0; c < 3 && c < static_cast<int>(row.size()); ++c)
                cells << row[c].toString();
            grid.AddDataRow(cells);
        }
    } catch (const std::exception& e) {
        // Rows added before the failure are dropped, so a partial list is not taken for a search
        // result.
        grid.ClearData();
        ShowErrorMessage(e);
    }
    const bool found = !grid.IsEmpty();
    // With nobody found the grid is disabled; the next successful search enables it again.
    grid.setEnabled(found);
    return found;
}

} // namespace modGlobals
