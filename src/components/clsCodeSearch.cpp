#include "components/clsCodeSearch.h"
#include "platform/ui/Prompter.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"

#include <stdexcept>

namespace modGlobals {
std::shared_ptr<components::clsCodeSearch> CodeSearch;
}

namespace components {

db::Connection& clsCodeSearch::connection() const {
    return Connection ? *Connection : db::RunConnection();
}

namespace {

// The row of the exact code; else the one entry whose name begins with the text, the name typed in full winning
// over longer names that begin with it. No row when nothing or too much is found.
db::Recordset FindByCodeOrName(db::Connection& connection, const QString& select, const QString& codeColumn,
                               const QString& nameColumn, const QString& text, const db::Params& scope) {
    db::Params byCode = scope;
    byCode << text;
    db::Recordset rs = connection.Open(select + QStringLiteral(" AND ") + codeColumn + QStringLiteral(" = ?"), byCode);
    if (!rs.Eof() || text.isEmpty()) return rs;
    // The typed text is a name's beginning, never a pattern.
    QString escaped = text;
    escaped.replace(u'!', QStringLiteral("!!")).replace(u'%', QStringLiteral("!%")).replace(u'_', QStringLiteral("!_"));
    db::Params byName = scope;
    byName << escaped + u'%' << text;
    db::Recordset found = connection.Open(select + QStringLiteral(" AND ") + nameColumn +
                                              QStringLiteral(" LIKE ? ESCAPE '!' ORDER BY CASE WHEN ") + nameColumn +
                                              QStringLiteral(" = ? THEN 0 ELSE 1 END"),
                                          byName);
    if (found.RecordCount() <= 1) return found;
    const bool typedInFull = found.Fields(nameColumn).Text().compare(text, Qt::CaseInsensitive) == 0;
    found.MoveNext();
    const bool onlyOneSo = found.Fields(nameColumn).Text().compare(text, Qt::CaseInsensitive) != 0;
    if (typedInFull && onlyOneSo) {
        found.MoveFirst();
        return found;
    }
    return db::Recordset(found.FieldNames(), {});
}

} // namespace

bool clsCodeSearch::SearchListing(const QString& text, int listing) {
    if (listing != DoctorListing && listing != OtherRevenueListing)
        throw std::invalid_argument("The code lookup has no listing " + std::to_string(listing) + " yet");
    try {
        const QString typed = text::Trim(text);
        if (listing == OtherRevenueListing) {
            const db::Recordset rs = FindByCodeOrName(
                connection(),
                QStringLiteral("SELECT OtherRevenueID, Description FROM BUILD_FILE..tbCoOtherRevenue "
                               "WHERE OtherSectionID = ?"),
                QStringLiteral("OtherRevenueID"), QStringLiteral("Description"), typed, {text::Trim(OtherSectionID)});
            if (rs.Eof()) return false;
            otherRevenue_.ResultCode = rs.Fields(QStringLiteral("OtherRevenueID")).Text();
            otherRevenue_.OtherRevenue = rs.Fields(QStringLiteral("Description")).Text();
            return true;
        }
        // Only doctors still practising here may request.
        const db::Recordset rs = FindByCodeOrName(
            connection(),
            QStringLiteral("SELECT DoctorID, Lastname, Firstname, Middlename FROM BUILD_FILE..tbCoDoctor "
                           "WHERE Status = 'A'"),
            QStringLiteral("DoctorID"), QStringLiteral("Lastname"), typed, {});
        if (rs.Eof()) return false;
        doctor_.ResultCode = rs.Fields(QStringLiteral("DoctorID")).Text();
        doctor_.Lastname = rs.Fields(QStringLiteral("Lastname")).Text();
        doctor_.FirstName = rs.Fields(QStringLiteral("Firstname")).Text();
        doctor_.MiddleName = rs.Fields(QStringLiteral("Middlename")).Text();
        return true;
    } catch (const db::Error& e) {
        ui::ShowErrorMessage(e.Description());
        return false;
    }
}

std::shared_ptr<clsCodeSearch> SharedCodeSearch() {
    if (modGlobals::CodeSearch) return modGlobals::CodeSearch;
    return CreateAs<clsCodeSearch>(QStringLiteral("Brisnel.clsCodeSearch"));
}

} // namespace components
