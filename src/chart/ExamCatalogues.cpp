#include "chart/ExamCatalogues.h"
#include "core/ExamChecks.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"

#include <QHash>
#include <QListWidget>
#include <QSignalBlocker>
#include <algorithm>
#include <array>
#include <map>
#include <vector>

using namespace modGlobals;

namespace chart {

namespace {

QString FieldText(const db::Recordset& rs, const char* name) {
    const db::Field f = rs.Fields(QString::fromLatin1(name));
    return f.IsNull() ? QString() : f.Text();
}

QString PadCode(const QString& code) { return code.size() < 4 ? QString(4 - code.size(), u' ') + code : code; }

using Items = std::vector<std::pair<QString, ExamItem>>;

// The catalogues change when the hospital's exam tables are maintained, not while a nurse works: each is read and
// sorted once per sign-in and every chart opened after reuses it. A catalogue that could not be read is asked
// again at the next opening.
std::map<QString, Items> catalogues;
quint64 generation = 1;

void ForgetCatalogues() {
    catalogues.clear();
    ++generation;
}
const bool joinedCatalogueReset = JoinSharedStateReset(&ForgetCatalogues);

// The list's set of ticked items, shared with its items; it outlives whichever of list and items goes first. It
// also names the catalogue and sign-in the list was filled from. Each list's register is found at once at every
// opening, by the list.
class TickRegister : public QObject {
public:
    explicit TickRegister(QListWidget* list) : QObject(list), list_(list) { Registers().insert(list, this); }
    ~TickRegister() override { Registers().remove(list_); }
    static TickRegister* Of(const QListWidget* list) { return Registers().value(list); }
    TickedItems ticked = std::make_shared<QSet<QListWidgetItem*>>();
    // The catalogue the list was filled from and the sign-in it was read in (0: none).
    QString filledFrom;
    quint64 filledIn = 0;

private:
    // Never destroyed: a list may go after the program's statics.
    static QHash<const QListWidget*, TickRegister*>& Registers() {
        static auto* registers = new QHash<const QListWidget*, TickRegister*>;
        return *registers;
    }
    const QListWidget* list_;
};

TickRegister* TicksOf(QListWidget* list) { return TickRegister::Of(list); }

// A list already holding this sign-in's items of the catalogue is only cleared of the last patient's ticks and
// selection; otherwise it is emptied and filled in one sorted pass. Items come back clear either way.
void Fill(QListWidget* list, const QString& key, const Items& items) {
    TickRegister* ticks = TicksOf(list);
    if (ticks && ticks->filledIn == generation && ticks->filledFrom == key &&
        list->count() == static_cast<int>(items.size())) {
        const QSignalBlocker quiet(list);
        // Unticking takes the item out of the set: walk a copy.
        const QSet<QListWidgetItem*> ticked = *ticks->ticked;
        for (QListWidgetItem* item : ticked)
            item->setCheckState(Qt::Unchecked);
        // A list without a current item has none to give up; the selection is cleared below either way.
        if (list->currentItem()) list->setCurrentItem(nullptr);
        list->clearSelection();
        list->scrollToTop();
        return;
    }
    list->clear();
    delete ticks;
    ticks = new TickRegister(list);
    ticks->filledFrom = key;
    ticks->filledIn = generation;
    list->setUpdatesEnabled(false);
    // Every item is one line of the list's font: laying out thousands of exams then measures one, not each.
    list->setUniformItemSizes(true);
    for (const auto& [text, exam] : items) {
        auto* item = new ExamListItem(text, ticks->ticked);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setData(DeptRole, exam.dept);
        item->setData(SectionRole, exam.section);
        item->setData(CodeRole, exam.code);
        item->setData(DescriptionRole, exam.description);
        list->addItem(item);
    }
    list->setUpdatesEnabled(true);
}

enum class Kind { Laboratory, Common, Checklist };

void Sort(Items& items) {
    std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    });
}

void ReadCatalogue(QListWidget* list, const QString& procedure, Kind kind, const QString& tag) {
    if (const auto known = catalogues.find(procedure); known != catalogues.end()) return Fill(list, procedure, known->second);
    Items items;
    try {
        db::Recordset rs = Db().Open(procedure);
        items.reserve(rs.RecordCount());
        while (!rs.Eof()) {
            const QString status = FieldText(rs, "Status");
            const bool common = kind == Kind::Checklist || FieldText(rs, "Common") == QStringLiteral("Y");
            if (status == QStringLiteral("A") && common) {
                QString description = FieldText(rs, "Description");
                if (description.isNull() && kind == Kind::Laboratory) description = QStringLiteral(" ");
                const QString code = FieldText(rs, "Code");
                ExamItem exam{text::Trim(tag), {}, text::Trim(code), DisplayDescription(description)};
                QString text;
                if (kind == Kind::Laboratory) {
                    exam.section = text::Trim(FieldText(rs, "sectioncode"));
                    text = LabItemText(description, FieldText(rs, "sectioncode"), code);
                } else {
                    text = ExamItemText(description, tag, code);
                }
                items.emplace_back(std::move(text), std::move(exam));
            }
            rs.MoveNext();
        }
        Sort(items);
        catalogues[procedure] = items;
    } catch (const std::exception&) {
        // The chart's set-up goes on without this catalogue.
        if (TickRegister* ticks = TicksOf(list)) ticks->filledIn = 0;
        list->clear();
        return;
    }
    Fill(list, procedure, items);
}

} // namespace

ExamListItem::ExamListItem(const QString& text, TickedItems ticked)
    : QListWidgetItem(text), ticked_(std::move(ticked)) {}

ExamListItem::~ExamListItem() {
    if (ticked_) ticked_->remove(this);
}

void ExamListItem::setData(int role, const QVariant& value) {
    QListWidgetItem::setData(role, value);
    if (role != Qt::CheckStateRole || !ticked_) return;
    if (value.toInt() != Qt::Unchecked)
        ticked_->insert(this);
    else
        ticked_->remove(this);
}

bool ExamListItem::operator<(const QListWidgetItem& other) const {
    return text().compare(other.text(), Qt::CaseInsensitive) < 0;
}

QString DisplayDescription(const QString& description) {
    const QString head = description.left(1).toUpper() + description.mid(1, 44).toLower();
    return text::Trim(head);
}

QString LabItemText(const QString& description, const QString& section, const QString& code) {
    const QString trimmed = text::Trim(section);
    const QString sectionField = trimmed.size() < 3 ? trimmed.leftJustified(3, u' ') : section;
    return DisplayDescription(description).leftJustified(50, u' ') + QStringLiteral("LB") + sectionField +
           PadCode(code);
}

QString ExamItemText(const QString& description, const QString& tag, const QString& code) {
    return DisplayDescription(description).leftJustified(50, u' ') + tag + PadCode(code);
}

QString DepartmentItemText(const QString& name, const QString& revenueId) {
    return text::Trim(name) + QString(100, u' ') + text::Trim(revenueId);
}

ExamItem ItemOf(const QListWidgetItem* item) {
    if (!item) return {};
    return {item->data(DeptRole).toString(), item->data(SectionRole).toString(), item->data(CodeRole).toString(),
            item->data(DescriptionRole).toString()};
}

const ChecklistCatalogue (&ChecklistCatalogues())[7] {
    static const ChecklistCatalogue catalogues[7] = {
        {"STATION..PTExams", "lstListPT", "PT "},           {"STATION..CTExams", "lstListCT", "CT "},
        {"STATION..RTSExams", "lstListRTS", "PA "},         {"STATION..AudioExams", "lstListAudio", "AU "},
        {"STATION..HSExams", "lstListHS", "HS "},           {"STATION..NuclearExams", "lstListNuclear", "NU "},
        {"STATION..NeuroExams", "lstListNeuro", "NE "}};
    return catalogues;
}

void FillExamCatalogues(QListWidget* laboratory, QListWidget* xray, QListWidget* ultra, QListWidget* others,
                        QWidget* checklistHolder) {
    static const auto procedures = text::LatinTexts(ChecklistCatalogues(), &ChecklistCatalogue::procedure);
    static const auto names = text::LatinTexts(ChecklistCatalogues(), &ChecklistCatalogue::list);
    static const auto tags = text::LatinTexts(ChecklistCatalogues(), &ChecklistCatalogue::tag);
    std::array<QListWidget*, 7> checklists{};
    for (size_t i = 0; i < names.size(); ++i) {
        auto* list = checklistHolder->findChild<QListWidget*>(names[i]);
        if (!list) {
            list = new QListWidget(checklistHolder);
            list->setObjectName(names[i]);
        }
        checklists[i] = list;
    }
    ExamPendingMessageHead = QStringLiteral("The same exam had been requested at...");
    ExamPendingMessageTail = QStringLiteral("   and it is pending.");

    ReadCatalogue(laboratory, QStringLiteral("STATION..LaboratoryExams"), Kind::Laboratory, QStringLiteral("LB"));
    ReadCatalogue(xray, QStringLiteral("STATION..XrayExams"), Kind::Common, QStringLiteral("XR "));
    ReadCatalogue(ultra, QStringLiteral("STATION..UltraExams"), Kind::Common, QStringLiteral("US "));
    const QString departmentsKey = QStringLiteral("STATION..OtherExams");
    if (const auto known = catalogues.find(departmentsKey); known != catalogues.end()) {
        Fill(others, departmentsKey, known->second);
    } else {
        Items departments;
        try {
            db::Recordset rs = Db().Open(departmentsKey);
            while (!rs.Eof()) {
                const QString name = FieldText(rs, "ItemName");
                const QString code = FieldText(rs, "RevenueID");
                departments.emplace_back(DepartmentItemText(name, code),
                                         ExamItem{text::Trim(code), {}, text::Trim(code), text::Trim(name)});
                rs.MoveNext();
            }
            Sort(departments);
            catalogues[departmentsKey] = departments;
        } catch (const std::exception&) {
            departments.clear();
        }
        Fill(others, departmentsKey, departments);
    }
    for (size_t i = 0; i < names.size(); ++i)
        ReadCatalogue(checklists[i], procedures[i], Kind::Checklist, tags[i]);
}

} // namespace chart
