#include "components/clsCodeSearch.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/Prompter.h"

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
// `nameField` names the name's column in the answer when it differs from the one searched.
db::Recordset FindByCodeOrName(db::Connection& connection, const QString& select, const QString& codeColumn,
                               const QString& nameColumn, const QString& text, const db::Params& scope,
                               QString nameField = {}) {
    if (nameField.isEmpty()) nameField = nameColumn;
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
    const bool typedInFull = found.Fields(nameField).Text().compare(text, Qt::CaseInsensitive) == 0;
    found.MoveNext();
    const bool onlyOneSo = found.Fields(nameField).Text().compare(text, Qt::CaseInsensitive) != 0;
    if (typedInFull && onlyOneSo) {
        found.MoveFirst();
        return found;
    }
    return db::Recordset(found.FieldNames(), {});
}

// Where each exam listing reads its entries. The prices come from the rate master, by the department's section.
struct ExamListing {
    int listing;
    const char* from; // the catalogue, aliased e
    const char* code;
    const char* name;
    const char* section;
    const char* rateSection; // empty: the catalogue is the rate master itself
};

const ExamListing kExamListings[] = {
    {clsCodeSearch::LabExamListing, "BUILD_FILE..tbCoLabExam e", "e.LabExamID", "e.LabExamName", "e.SectionCode", "LB"},
    {clsCodeSearch::XrayExamListing, "BUILD_FILE..tbCoXrayExam e", "e.XrayExamID", "e.XrayExamName", "''", "XR"},
    {clsCodeSearch::UltrasoundListing, "BUILD_FILE..tbCoUltraExam e", "e.UltraExamID", "e.UltraExamName", "''", "US"},
    {clsCodeSearch::CTExamListing, "BUILD_FILE..tbCoDepartmentExam e", "e.ExamID", "e.ExamName", "''", "CT"},
    {clsCodeSearch::HSExamListing, "BUILD_FILE..tbCoDepartmentExam e", "e.ExamID", "e.ExamName", "''", "HS"},
    {clsCodeSearch::NuclearExamListing, "BUILD_FILE..tbCoDepartmentExam e", "e.ExamID", "e.ExamName", "''", "NU"},
    {clsCodeSearch::PTExamListing, "BUILD_FILE..tbCoDepartmentExam e", "e.ExamID", "e.ExamName", "''", "PT"},
    {clsCodeSearch::RTSExamListing, "BUILD_FILE..tbCoDepartmentExam e", "e.ExamID", "e.ExamName", "''", "PA"},
    {clsCodeSearch::OtherRevenueListing, "BUILD_FILE..tbCoOtherRevenue e", "e.OtherRevenueID", "e.Description", "''",
     ""},
};

const ExamListing* FindListing(int listing) {
    for (const ExamListing& l : kExamListings)
        if (l.listing == listing) return &l;
    return nullptr;
}

// The listing's statement up to its WHERE; the search adds the code or the name.
QString ListingSelect(const ExamListing& l) {
    const bool ownRates = *l.rateSection == '\0';
    QString sql = QStringLiteral("SELECT %1 AS Code, %2 AS Name, %3 AS Section")
                      .arg(QLatin1String(l.code), QLatin1String(l.name), QLatin1String(l.section));
    for (char c = 'A'; c <= 'H'; ++c)
        sql += QStringLiteral(", %1.Rate%2").arg(QLatin1Char(ownRates ? 'e' : 'r')).arg(QLatin1Char(c));
    sql += QStringLiteral(" FROM ") + QLatin1String(l.from);
    if (ownRates) return sql + QStringLiteral(" WHERE e.OtherSectionID = ?");
    sql +=
        QStringLiteral(" LEFT JOIN BUILD_FILE..tbCoOtherRevenue r ON r.OtherSectionID = '%1' AND r.OtherRevenueID = %2")
            .arg(QLatin1String(l.rateSection), QLatin1String(l.code));
    if (QLatin1String(l.from).contains(QLatin1String("tbCoDepartmentExam")))
        return sql +
               QStringLiteral(" WHERE e.DepartmentID = '%1' AND e.Status = 'A'").arg(QLatin1String(l.rateSection));
    return sql + QStringLiteral(" WHERE e.Status = 'A'");
}

clsExamRecord ExamRecordOf(const db::Recordset& rs) {
    clsExamRecord r;
    r.ResultCode = rs.Fields(QStringLiteral("Code")).Text();
    r.Name = rs.Fields(QStringLiteral("Name")).Text();
    r.LabSectionID = rs.Fields(QStringLiteral("Section")).Text();
    for (int i = 0; i < 8; ++i)
        r.Rates[i] = rs.Fields(QStringLiteral("Rate") + QLatin1Char('A' + i)).Text();
    return r;
}

} // namespace

bool clsCodeSearch::IsExamListing(int listing) {
    return FindListing(listing) != nullptr;
}

const clsExamRecord& clsCodeSearch::ExamRecord(int listing) const {
    static const clsExamRecord kNone;
    const auto it = exams_.find(listing);
    return it == exams_.end() ? kNone : it->second;
}

bool clsCodeSearch::SearchListing(const QString& text, int listing) {
    if (listing != DoctorListing && !IsExamListing(listing))
        throw std::invalid_argument("The code lookup has no listing " + std::to_string(listing) + " yet");
    try {
        const QString typed = text::Trim(text);
        if (const ExamListing* l = FindListing(listing)) {
            const bool ownRates = *l->rateSection == '\0';
            const db::Recordset rs = FindByCodeOrName(
                connection(), ListingSelect(*l), QLatin1String(l->code), QLatin1String(l->name), typed,
                ownRates ? db::Params{text::Trim(OtherSectionID)} : db::Params{}, QStringLiteral("Name"));
            if (rs.Eof()) return false;
            exams_[listing] = ExamRecordOf(rs);
            if (listing == OtherRevenueListing) {
                otherRevenue_.ResultCode = exams_[listing].ResultCode;
                otherRevenue_.OtherRevenue = exams_[listing].Name;
            }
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
