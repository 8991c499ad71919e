/*
 * Looks an entry up in one of the hospital's listings by its code or the beginning of its name,
 * and keeps what it found for the caller to read. SearchListing turns the listing number into a
 * Lookup, a statement with its columns and order, and FindByCodeOrName runs it: first the exact
 * code, then the names, with the CodeSearchList window when several fit. The answer comes back as
 * a recordset, from which SearchListing fills the record of that listing. A search without a
 * result leaves the earlier record as it was.
 */
#include "components/clsCodeSearch.h"
#include "platform/db/Connection.h"
#include "platform/db/FailureMessage.h"
#include "platform/text/Text.h"
#include "platform/ui/KeptEntries.h"
#include "platform/ui/PlainText.h"
#include "platform/ui/Prompter.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <stdexcept>

namespace modGlobals {
std::shared_ptr<components::clsCodeSearch> CodeSearch;
}

namespace components {

CodeSearchList::CodeSearchList(QWidget* parent)
    : QDialog(parent), lblMore(new QLabel(this)), lvwCandidates(new QTableWidget(this)) {
    setObjectName(QStringLiteral("CodeSearchList"));
    setWindowTitle(QStringLiteral("Code Search"));
    // A list of codes to pick from: nothing here is work of hers to keep.
    ui::TypedToFind(this);
    lblMore->setObjectName(QStringLiteral("lblMore"));
    lblMore->setText(QStringLiteral("Only the first %1 entries are listed; type more letters to find the others.")
                         .arg(MostCandidates));
    lblMore->hide();
    lvwCandidates->setObjectName(QStringLiteral("lvwCandidates"));
    lvwCandidates->setColumnCount(2);
    lvwCandidates->setHorizontalHeaderLabels({QStringLiteral("Code"), QStringLiteral("Name")});
    lvwCandidates->horizontalHeader()->setStretchLastSection(true);
    lvwCandidates->verticalHeader()->hide();
    lvwCandidates->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwCandidates->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwCandidates->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwCandidates->setTabKeyNavigation(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancel"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvwCandidates);
    layout->addWidget(lblMore);
    layout->addWidget(buttons);
    resize(560, 380);
    // OK and a double click both end in Pick, so picked_ is set before the window accepts. Without
    // a current row currentRow is -1, and OK leaves the list open.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { Pick(lvwCandidates->currentRow()); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(lvwCandidates, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { Pick(row); });
}

// Row r of the table is candidate r, and PickedRow gives that number back as the entry's place
// among the rows found; sorting the table or dropping a candidate would make it name another
// entry. The first row is selected at the start, which after the search's ordering is a name typed
// in full if there is one.
void CodeSearchList::Fill(const std::vector<std::pair<QString, QString>>& codesAndNames, bool more) {
    lvwCandidates->setRowCount(static_cast<int>(codesAndNames.size()));
    for (int r = 0; r < lvwCandidates->rowCount(); ++r) {
        lvwCandidates->setItem(r, 0, new QTableWidgetItem(codesAndNames[r].first));
        lvwCandidates->setItem(r, 1, new QTableWidgetItem(codesAndNames[r].second));
    }
    lvwCandidates->resizeColumnToContents(0);
    if (lvwCandidates->rowCount() > 0) lvwCandidates->selectRow(0);
    lblMore->setVisible(more);
    lvwCandidates->setFocus();
}

int CodeSearchList::PickedRow() const {
    return result() == QDialog::Accepted ? picked_ : -1;
}

void CodeSearchList::Pick(int row) {
    if (row < 0 || row >= lvwCandidates->rowCount()) return;
    picked_ = row;
    accept();
}

db::Connection& clsCodeSearch::connection() const {
    return Connection ? *Connection : db::RunConnection();
}

namespace {

// How one listing is searched.
struct Lookup {
    // It has to end inside a WHERE, because the search adds its code or name test with AND; the
    // diet listing, which has no condition of its own, therefore says WHERE 1 = 1.
    QString query;      // "<columns> FROM <tables> WHERE <the listing's own conditions>"
    db::Params scope;   // the parameters of those conditions
    QString codeColumn; // as the statement names them
    QString nameColumn;
    QString orderBy;    // the order of the candidates
    QString codeField; // as the answer names them
    QString nameField;
    QString (*describe)(const db::Recordset&); // the entry's name as the list of candidates shows it
    bool matchedNothing = false;               // set by the search: no entry has the code or such a name
};

// The answer positioned on the entry found: the exact code; else among the names beginning with the text the only
// one, the one typed in full, or the one the nurse picks. No row when nothing is found or the list is closed.
db::Recordset FindByCodeOrName(db::Connection& connection, Lookup& l, const QString& text) {
    // Values fill the question marks by position: those of the listing's conditions come first,
    // since the search's own test stands at the end of the statement.
    db::Params byCode = l.scope;
    byCode << text;
    db::Recordset rs = connection.Open(QStringLiteral("SELECT ") + l.query + QStringLiteral(" AND ") + l.codeColumn +
                                           QStringLiteral(" = ?"),
                                       byCode);
    // An empty text offers the whole listing.
    if (!rs.Eof()) return rs;
    // The typed text is a name's beginning, never a pattern.
    db::Params byName = l.scope;
    // Two values for two marks: the pattern for LIKE and the bare text for ORDER BY. The ESCAPE
    // clause names the character EscapeLike has to put before a wildcard, so the two go together.
    // An empty text gives the pattern % alone.
    byName << text::EscapeLike(text) + u'%' << text;
    // One over the list's length tells whether more entries begin so.
    db::Recordset found = connection.Open(
        QStringLiteral("SELECT TOP %1 ").arg(CodeSearchList::MostCandidates + 1) + l.query + QStringLiteral(" AND ") +
            l.nameColumn + QStringLiteral(" LIKE ? ESCAPE '\\' ORDER BY CASE WHEN UPPER(") + l.nameColumn +
            QStringLiteral(") = UPPER(?) THEN 0 ELSE 1 END, ") + l.orderBy,
        byName);
    l.matchedNothing = found.Eof();
    if (found.RecordCount() <= 1) return found;
    const auto typedInFull = [&] { return found.Fields(l.nameField).Text().compare(text, Qt::CaseInsensitive) == 0; };
    // Names equal to the typed text sort first, so the first two rows decide. With CBC typed, CBC
    // and CBC PLATELET are found; the first equals the text, the second does not, and CBC is taken
    // without a list. Two entries both named CBC go to the list, as the text cannot tell them
    // apart. MoveFirst is needed on both ways out: the caller reads the current row, and the list
    // below starts from the first.
    if (typedInFull()) {
        found.MoveNext();
        const bool onlyOneSo = !typedInFull();
        found.MoveFirst();
        if (onlyOneSo) return found;
    }
    std::vector<std::pair<QString, QString>> candidates;
    // The search fetched up to one row over the limit; that row is not listed and only turns on
    // the notice below the table.
    for (; !found.Eof() && static_cast<int>(candidates.size()) < CodeSearchList::MostCandidates; found.MoveNext())
        candidates.emplace_back(found.Fields(l.codeField).Text(), l.describe(found));
    CodeSearchList list;
    list.Fill(candidates, found.RecordCount() > CodeSearchList::MostCandidates);
    ui::ShowModal(list);
    const int row = list.PickedRow();
    // A closed list answers with the same columns and no rows, so callers test Eof alone, while
    // matchedNothing stays false and tells it from a text without a match.
    if (row < 0) return db::Recordset(found.FieldNames(), {});
    found.Move(row);
    return found;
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

// rateSection does two jobs: it picks the rate rows in tbCoOtherRevenue and, for the listings that
// share tbCoDepartmentExam, also the department. Where no section column is named, the SQL text ''
// stands in its place, so that each statement yields a Section column.
const ExamListing kExamListings[] = {
    {clsCodeSearch::LabExamListing, "BUILD_FILE..tbCoLabExam e", "e.LabExamID", "e.LabExamName", "e.LabSectionID", "LB"},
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

// The listing's statement after its SELECT, up to its own conditions; the search adds the code or the name.
QString ListingQuery(const ExamListing& l) {
    // Catalogue and rates are the same table for the listing with an empty rateSection, so its
    // rates are read through alias e; the others read them through r, joined below. The names
    // Code, Name and Section give the answer the same fields whichever table it came from, and
    // ExamRecordOf relies on them.
    const bool ownRates = *l.rateSection == '\0';
    QString sql = QStringLiteral("%1 AS Code, %2 AS Name, %3 AS Section")
                      .arg(QLatin1String(l.code), QLatin1String(l.name), QLatin1String(l.section));
    // Eight columns, RateA to RateH; ExamRecordOf reads the same eight, so both loops change
    // together.
    for (char c = 'A'; c <= 'H'; ++c)
        sql += QStringLiteral(", %1.Rate%2").arg(QLatin1Char(ownRates ? 'e' : 'r')).arg(QLatin1Char(c));
    sql += QStringLiteral(", ISNULL(%1.FixRate, 'Y') AS FixRate").arg(QLatin1Char(ownRates ? 'e' : 'r'));
    sql += QStringLiteral(" FROM ") + QLatin1String(l.from);
    // The one question mark here is filled from OtherSectionID, which SearchListing passes as the
    // scope.
    if (ownRates) return sql + QStringLiteral(" WHERE e.OtherSectionID = ?");
    // A left join keeps an exam that has no rate row: its rates come back null and FixRate as Y.
    // The section test belongs in the ON part, as in WHERE it would drop such exams. For
    // LabExamListing it reads ON r.OtherSectionID = 'LB' AND r.OtherRevenueID = e.LabExamID.
    sql +=
        QStringLiteral(" LEFT JOIN BUILD_FILE..tbCoOtherRevenue r ON r.OtherSectionID = '%1' AND r.OtherRevenueID = %2")
            .arg(QLatin1String(l.rateSection), QLatin1String(l.code));
    // Five listings read this table and differ only in DepartmentID; without the test each would
    // offer the exams of the others.
    if (QLatin1String(l.from).contains(QLatin1String("tbCoDepartmentExam")))
        return sql +
               QStringLiteral(" WHERE e.DepartmentID = '%1' AND e.Status = 'A'").arg(QLatin1String(l.rateSection));
    return sql + QStringLiteral(" WHERE e.Status = 'A'");
}

QString ExamName(const db::Recordset& rs) {
    return rs.Fields(QStringLiteral("Name")).Text();
}

QString DietName(const db::Recordset& rs) {
    return rs.Fields(QStringLiteral("Diet")).Text();
}

QString DoctorName(const db::Recordset& rs) {
    QString name = rs.Fields(QStringLiteral("Lastname")).Text().trimmed() + QStringLiteral(", ") +
                   rs.Fields(QStringLiteral("Firstname")).Text().trimmed();
    const QString middle = rs.Fields(QStringLiteral("Middlename")).Text().trimmed();
    if (!middle.isEmpty()) name += u' ' + middle;
    return name;
}

QString StationName(const db::Recordset& rs) {
    return rs.Fields(QStringLiteral("Station")).Text();
}

QString DosageName(const db::Recordset& rs) {
    return rs.Fields(QStringLiteral("Dosage")).Text();
}

clsExamRecord ExamRecordOf(const db::Recordset& rs) {
    clsExamRecord r;
    r.ResultCode = rs.Fields(QStringLiteral("Code")).Text();
    r.Name = rs.Fields(QStringLiteral("Name")).Text();
    r.LabSectionID = rs.Fields(QStringLiteral("Section")).Text();
    for (int i = 0; i < 8; ++i)
        r.Rates[i] = rs.Fields(QStringLiteral("Rate") + QLatin1Char('A' + i)).Text();
    r.FixRate = rs.Fields(QStringLiteral("FixRate")).Text();
    return r;
}

} // namespace

bool clsCodeSearch::IsExamListing(int listing) {
    return FindListing(listing) != nullptr;
}

const clsExamRecord& clsCodeSearch::ExamRecord(int listing) const {
    // A listing without a successful search gets this one blank record, which is static so that
    // the returned reference stays good; nothing is added to exams_.
    static const clsExamRecord kNone;
    const auto it = exams_.find(listing);
    return it == exams_.end() ? kNone : it->second;
}

namespace {

// False for a search that found nothing; a text no entry matches is said, where the caller leaves it to the lookup.
bool NothingPicked(const Lookup& l, const QString& typed, const char* kind, clsCodeSearch::Unmatched unmatched) {
    // Three things have to hold before anything is said: no entry matched, some text was typed,
    // and the caller asked for the message. A list closed without a pick fails the first. The
    // answer is false in each case, so SearchListing can return it as it is.
    if (l.matchedNothing && !typed.isEmpty() && unmatched == clsCodeSearch::Unmatched::Said)
        SayNothingMatches(kind, typed);
    return false;
}

} // namespace

void SayNothingMatches(const char* kind, const QString& typed) {
    // Both parts go in with one arg call, so a %1 or %2 among the typed characters stays as typed.
    ui::MsgBox(QStringLiteral("No %1 has the code or a name beginning with \"%2\".").arg(QLatin1String(kind), ui::Isolated(typed)),
               ui::Buttons::OKOnly, QStringLiteral("Notification"), ui::Icon::Information);
}

bool clsCodeSearch::SearchListing(const QString& text, int listing, Unmatched unmatched) {
    // The doctor search at the end has no test of its own, so this check is what keeps an unknown
    // number from searching doctors. It stands outside the try, and the caller gets the exception.
    if (listing != DoctorListing && listing != DietListing && listing != DosageListing && listing != StationListing &&
        !IsExamListing(listing))
        throw std::invalid_argument("The code lookup has no listing " + std::to_string(listing) + " yet");
    try {
        const QString typed = text::Trim(text);
        if (const ExamListing* l = FindListing(listing)) {
            const bool ownRates = *l->rateSection == '\0';
            Lookup lookup{ListingQuery(*l),
                                ownRates ? db::Params{text::Trim(OtherSectionID)} : db::Params{},
                                QLatin1String(l->code),
                                QLatin1String(l->name),
                                QStringLiteral("UPPER(%1), %2").arg(QLatin1String(l->name), QLatin1String(l->code)),
                                QStringLiteral("Code"),
                                QStringLiteral("Name"),
                                ExamName};
            const db::Recordset rs = FindByCodeOrName(connection(), lookup, typed);
            if (rs.Eof()) return NothingPicked(lookup, typed, "exam or service", unmatched);
            exams_[listing] = ExamRecordOf(rs);
            // Other revenue has a record of its own besides the one in exams_; both are filled
            // from the same row and must stay alike.
            if (listing == OtherRevenueListing) {
                otherRevenue_.ResultCode = exams_[listing].ResultCode;
                otherRevenue_.OtherRevenue = exams_[listing].Name;
                otherRevenue_.Rates = exams_[listing].Rates;
                otherRevenue_.FixRate = exams_[listing].FixRate;
            }
            return true;
        }
        if (listing == DosageListing) {
            Lookup lookup{QStringLiteral("DosageID, Dosage, Frequency FROM BUILD_FILE..tbCoDosage WHERE Status = 'A'"),
                                {},
                                QStringLiteral("DosageID"),
                                QStringLiteral("Dosage"),
                                QStringLiteral("Dosage, DosageID"),
                                QStringLiteral("DosageID"),
                                QStringLiteral("Dosage"),
                                DosageName};
            const db::Recordset rs = FindByCodeOrName(connection(), lookup, typed);
            if (rs.Eof()) return NothingPicked(lookup, typed, "dosage", unmatched);
            dosage_.ResultCode = rs.Fields(QStringLiteral("DosageID")).Text();
            dosage_.Frequency = rs.Fields(QStringLiteral("Frequency")).Text();
            return true;
        }
        if (listing == StationListing) {
            Lookup lookup{QStringLiteral("StationID, Station FROM BUILD_FILE..tbCoStation WHERE Status = 'A'"),
                          {},
                          QStringLiteral("StationID"),
                          QStringLiteral("Station"),
                          QStringLiteral("Station, StationID"),
                          QStringLiteral("StationID"),
                          QStringLiteral("Station"),
                          StationName};
            const db::Recordset rs = FindByCodeOrName(connection(), lookup, typed);
            if (rs.Eof()) return NothingPicked(lookup, typed, "station", unmatched);
            station_.ResultCode = rs.Fields(QStringLiteral("StationID")).Text();
            station_.Station = rs.Fields(QStringLiteral("Station")).Text();
            return true;
        }
        if (listing == DietListing) {
            Lookup lookup{QStringLiteral("DietID, Diet, ISNULL(Remarks, '') AS Remarks FROM BUILD_FILE..tbCoDiet "
                                         "WHERE 1 = 1"),
                          {},
                          QStringLiteral("DietID"),
                          QStringLiteral("Diet"),
                          QStringLiteral("Diet, DietID"),
                          QStringLiteral("DietID"),
                          QStringLiteral("Diet"),
                          DietName};
            const db::Recordset rs = FindByCodeOrName(connection(), lookup, typed);
            if (rs.Eof()) return NothingPicked(lookup, typed, "diet", unmatched);
            diet_.ResultCode = rs.Fields(QStringLiteral("DietID")).Text();
            diet_.Diet = rs.Fields(QStringLiteral("Diet")).Text();
            diet_.Remarks = rs.Fields(QStringLiteral("Remarks")).Text();
            return true;
        }
        // Only doctors still practising here may request.
        Lookup lookup{QStringLiteral("DoctorID, Lastname, Firstname, Middlename FROM BUILD_FILE..tbCoDoctor "
                                           "WHERE Status = 'A'"),
                            {},
                            QStringLiteral("DoctorID"),
                            QStringLiteral("Lastname"),
                            QStringLiteral("Lastname, Firstname, Middlename, DoctorID"),
                            QStringLiteral("DoctorID"),
                            QStringLiteral("Lastname"),
                            DoctorName};
        // Only Lastname is compared with the typed text, so doctors who share a surname are shown
        // in the list even when it was typed in full; first and middle name then settle their
        // order.
        const db::Recordset rs = FindByCodeOrName(connection(), lookup, typed);
        if (rs.Eof()) return NothingPicked(lookup, typed, "doctor", unmatched);
        doctor_.ResultCode = rs.Fields(QStringLiteral("DoctorID")).Text();
        doctor_.Lastname = rs.Fields(QStringLiteral("Lastname")).Text();
        doctor_.FirstName = rs.Fields(QStringLiteral("Firstname")).Text();
        doctor_.MiddleName = rs.Fields(QStringLiteral("Middlename")).Text();
        return true;
    } catch (const db::Error& e) {
        // A database failure is shown whatever the caller chose for unmatched texts, and answers
        // false as a fruitless search does.
        ui::ShowErrorMessage(db::ReportFailureDescription(e));
        return false;
    }
}

std::shared_ptr<clsCodeSearch> SharedCodeSearch() {
    // The shared object is used when it is set. Otherwise one is asked for by name and is not
    // stored in modGlobals, so the caller has to hold the pointer to read the answers.
    if (modGlobals::CodeSearch) return modGlobals::CodeSearch;
    return CreateAs<clsCodeSearch>(QStringLiteral("Brisnel.clsCodeSearch"));
}

} // namespace components
