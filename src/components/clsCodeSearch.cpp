#include "components/clsCodeSearch.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"
#include "platform/ui/Prompter.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <stdexcept>

namespace modGlobals {
std::shared_ptr<components::clsCodeSearch> CodeSearch;
}

namespace components {

namespace {

// Where each exam listing reads its entries. The rates come from the rate master, by the department's section.
struct ExamListing {
    int listing;
    const char* from; // with the alias e for the catalogue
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

// The most candidates a name search offers; a nurse types more letters rather than scroll further.
constexpr int kMostCandidates = 200;

// The statement of one listing; `byCode` matches the code exactly, otherwise the name's first letters.
QString ListingSql(const ExamListing& l, bool byCode) {
    const QString code = QLatin1String(l.code), name = QLatin1String(l.name);
    const bool ownRates = *l.rateSection == '\0';
    QString sql = QStringLiteral("SELECT TOP %1 %2 AS Code, %3 AS Name, %4 AS Section")
                      .arg(kMostCandidates)
                      .arg(code, name, QLatin1String(l.section));
    const QString rates = ownRates ? QStringLiteral("e") : QStringLiteral("r");
    for (char c = 'A'; c <= 'H'; ++c)
        sql += QStringLiteral(", %1.Rate%2").arg(rates).arg(QLatin1Char(c));
    sql += QStringLiteral(" FROM ") + QLatin1String(l.from);
    if (!ownRates)
        sql += QStringLiteral(" LEFT JOIN BUILD_FILE..tbCoOtherRevenue r ON r.OtherSectionID = '%1' AND "
                              "r.OtherRevenueID = %2")
                   .arg(QLatin1String(l.rateSection), code);
    QStringList where;
    if (ownRates)
        where << QStringLiteral("e.OtherSectionID = ?");
    else if (QLatin1String(l.from).contains(QLatin1String("tbCoDepartmentExam")))
        where << QStringLiteral("e.DepartmentID = '%1' AND e.Status = 'A'").arg(QLatin1String(l.rateSection));
    else
        where << QStringLiteral("e.Status = 'A'");
    where << (byCode ? code + QStringLiteral(" = ?") : name + QStringLiteral(" LIKE ? ESCAPE '\\'"));
    sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY ") + name;
    return sql;
}

// The typed letters as a LIKE prefix: its own % and _ are letters, not wildcards.
QString Prefix(const QString& typed) {
    QString escaped = typed;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    escaped.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return escaped + QLatin1Char('%');
}

clsExamRecord RecordOf(const db::Recordset& rs) {
    clsExamRecord r;
    r.ResultCode = rs.Fields(QStringLiteral("Code")).Text();
    r.Name = rs.Fields(QStringLiteral("Name")).Text();
    r.LabSectionID = rs.Fields(QStringLiteral("Section")).Text();
    for (int i = 0; i < 8; ++i)
        r.Rates[i] = rs.Fields(QStringLiteral("Rate") + QLatin1Char('A' + i)).Text();
    return r;
}

} // namespace

CodeSearchList::CodeSearchList(QWidget* parent) : QDialog(parent), lvwCandidates(new QTableWidget(this)) {
    setObjectName(QStringLiteral("CodeSearchList"));
    setWindowTitle(QStringLiteral("Search"));
    lvwCandidates->setObjectName(QStringLiteral("lvwCandidates"));
    lvwCandidates->setColumnCount(2);
    lvwCandidates->setHorizontalHeaderLabels({QStringLiteral("Code"), QStringLiteral("Description")});
    lvwCandidates->horizontalHeader()->setStretchLastSection(true);
    lvwCandidates->verticalHeader()->hide();
    lvwCandidates->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwCandidates->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwCandidates->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvwCandidates);
    layout->addWidget(buttons);
    resize(560, 360);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { Pick(lvwCandidates->currentRow()); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(lvwCandidates, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { Pick(row); });
}

void CodeSearchList::Fill(const std::vector<std::pair<QString, QString>>& codesAndNames) {
    lvwCandidates->setRowCount(static_cast<int>(codesAndNames.size()));
    for (int r = 0; r < lvwCandidates->rowCount(); ++r) {
        lvwCandidates->setItem(r, 0, new QTableWidgetItem(codesAndNames[r].first));
        lvwCandidates->setItem(r, 1, new QTableWidgetItem(codesAndNames[r].second));
    }
    lvwCandidates->resizeColumnToContents(0);
    if (lvwCandidates->rowCount() > 0) lvwCandidates->selectRow(0);
}

QString CodeSearchList::PickedCode() const {
    if (result() != QDialog::Accepted) return {};
    const QTableWidgetItem* item = lvwCandidates->item(lvwCandidates->currentRow(), 0);
    return item ? item->text() : QString();
}

void CodeSearchList::Pick(int row) {
    if (row < 0 || row >= lvwCandidates->rowCount()) return;
    lvwCandidates->setCurrentCell(row, 0);
    accept();
}

db::Connection& clsCodeSearch::connection() const {
    return Connection ? *Connection : db::RunConnection();
}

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
        if (listing != DoctorListing) return searchExam(text, listing);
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

bool clsCodeSearch::searchExam(const QString& text, int listing) {
    const QString typed = text::Trim(text);
    if (typed.isEmpty()) return false;
    const ExamListing& l = *FindListing(listing);
    const bool ownRates = *l.rateSection == '\0';
    const auto params = [&](const QString& match) {
        return ownRates ? db::Params{text::Trim(OtherSectionID), match} : db::Params{match};
    };
    db::Recordset rs = connection().Open(ListingSql(l, true), params(typed));
    if (rs.Eof()) {
        rs = connection().Open(ListingSql(l, false), params(Prefix(typed)));
        if (rs.Eof()) return false;
        if (rs.RecordCount() > 1) {
            std::vector<std::pair<QString, QString>> candidates;
            for (; !rs.Eof(); rs.MoveNext())
                candidates.emplace_back(rs.Fields(QStringLiteral("Code")).Text(),
                                        rs.Fields(QStringLiteral("Name")).Text());
            CodeSearchList list;
            list.Fill(candidates);
            ui::ShowModal(list);
            const QString picked = list.PickedCode();
            if (picked.isEmpty()) return false;
            for (rs.MoveFirst(); !rs.Eof() && rs.Fields(QStringLiteral("Code")).Text() != picked; rs.MoveNext()) {
            }
            if (rs.Eof()) return false;
        }
    }
    exams_[listing] = RecordOf(rs);
    return true;
}

std::shared_ptr<clsCodeSearch> SharedCodeSearch() {
    if (modGlobals::CodeSearch) return modGlobals::CodeSearch;
    return CreateAs<clsCodeSearch>(QStringLiteral("Brisnel.clsCodeSearch"));
}

} // namespace components
