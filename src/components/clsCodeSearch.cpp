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

bool clsCodeSearch::SearchListing(const QString& text, int listing) {
    if (listing != DoctorListing)
        throw std::invalid_argument("The code lookup has no listing " + std::to_string(listing) + " yet");
    try {
        // Only doctors still practising here may request.
        const db::Recordset rs = connection().Open(
            QStringLiteral("SELECT DoctorID, Lastname, Firstname, Middlename FROM BUILD_FILE..tbCoDoctor "
                           "WHERE DoctorID = ? AND Status = 'A'"),
            {text::Trim(text)});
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
