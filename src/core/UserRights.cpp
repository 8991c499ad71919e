#include "core/UserRights.h"
#include "components/clsCurrentuser.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"

namespace modGlobals {

bool HasUserRight(const QString& RightCode, const QString& EmployeeID) {
    try {
        const QString employee = (!EmployeeID.trimmed().isEmpty() || RightCode == QLatin1String("20"))
                                     ? EmployeeID.trimmed()
                                     : CurrentUser->EmployeeCode.trimmed();
        const db::Recordset rs = Db().Open(
            QStringLiteral("SELECT EmployeeRights FROM STATION..tbNurseUserRights WHERE EmployeeID = ?"), {employee});
        const QString rights = rs.Eof() ? QString() : rs.Fields(QStringLiteral("EmployeeRights")).Text();
        if (rights.size() < 2) return false;
        const QStringList elements = rights.split(u'|');
        const QString wanted = RightCode.trimmed();
        for (qsizetype i = 1; i < elements.size(); ++i)
            if (elements[i].trimmed() == wanted) return true;
        return false;
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return false;
    }
}

} // namespace modGlobals
