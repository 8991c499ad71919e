#include "chart/ExamCatalogues.h"
#include "core/ExamChecks.h"
#include "core/modGlobals.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"

#include <QHash>
#include <QListWidget>
#include <QPointer>
#include <QScrollBar>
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

// A column of a catalogue's answer, found by its name where it is first read and by its place after that: a
// catalogue is thousands of rows. An answer without the column fails there, as reading the missing field would.
class Column {
public:
    explicit Column(const char* name) : name_(name) {}
    QString Text(const db::Recordset& rs) {
        if (index_ < 0) {
            const QString name = QString::fromLatin1(name_);
            index_ = rs.IndexOf(name);
            if (index_ < 0) rs.Fields(name);
        }
        return db::TextOf(rs.RowAt(rs.AbsolutePosition())[static_cast<size_t>(index_)]);
    }

private:
    const char* name_;
    int index_ = -1;
};

// The item's text: the listed description in its 50 places, the department's tag, the section, the code in 4.
QString ListedText(const QString& shown, QStringView tag, QStringView section, const QString& code) {
    QString text;
    text.reserve(std::max<qsizetype>(shown.size(), 50) + tag.size() + section.size() + std::max<qsizetype>(code.size(), 4));
    text += shown;
    if (text.size() < 50) text.resize(50, u' ');
    text += tag;
    text += section;
    if (code.size() < 4) text.resize(text.size() + 4 - code.size(), u' ');
    text += code;
    return text;
}

// The laboratory's section in its 3 places; a longer one as the catalogue holds it.
QString SectionField(const QString& section, const QString& trimmed) {
    return trimmed.size() < 3 ? trimmed.leftJustified(3, u' ') : section;
}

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
    int filledCount = 0; // the catalogue's items

    // The list still holds this sign-in's items of the catalogue.
    bool Holds(const QString& key) const {
        return filledIn == generation && list_->count() == filledCount && filledFrom == key;
    }

private:
    // Never destroyed: a list may go after the program's statics.
    static QHash<const QListWidget*, TickRegister*>& Registers() {
        static auto* registers = new QHash<const QListWidget*, TickRegister*>;
        return *registers;
    }
    const QListWidget* list_;
};

TickRegister* TicksOf(QListWidget* list) { return TickRegister::Of(list); }

// The catalogue's list as the last patient left it given back clear: nothing ticked, selected or current, scrolled
// to the top. A list that is so already is left alone.
void Clear(QListWidget* list, TickRegister& ticks) {
    const bool ticked = !ticks.ticked->isEmpty();
    const bool current = list->currentIndex().isValid();
    const bool selected = list->selectionModel()->hasSelection();
    QScrollBar* bar = list->verticalScrollBar();
    if (!ticked && !current && !selected && bar->value() == bar->minimum()) return;
    const QSignalBlocker quiet(list);
    if (ticked) {
        // Unticking takes the item out of the set: walk a copy.
        const QSet<QListWidgetItem*> items = *ticks.ticked;
        for (QListWidgetItem* item : items)
            item->setCheckState(Qt::Unchecked);
    }
    if (current) list->setCurrentItem(nullptr);
    list->clearSelection();
    list->scrollToTop();
}

// The list emptied and filled from the catalogue in one sorted pass, its items clear. (A list that still holds the
// catalogue is only cleared, by its callers.)
void Fill(QListWidget* list, const QString& key, const Items& items) {
    TickRegister* ticks = TicksOf(list);
    list->clear();
    delete ticks;
    ticks = new TickRegister(list);
    ticks->filledFrom = key;
    ticks->filledIn = generation;
    ticks->filledCount = static_cast<int>(items.size());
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
    // Each text's place is worked out once, not at every comparison of the sort.
    struct Keyed {
        ListedOrder order;
        std::pair<QString, ExamItem> item;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(items.size());
    for (auto& item : items) keyed.push_back({ListedOrder(item.first), std::move(item)});
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.order < b.order; });
    for (size_t i = 0; i < items.size(); ++i) items[i] = std::move(keyed[i].item);
}

void ReadCatalogue(QListWidget* list, const QString& procedure, Kind kind, const QString& tag) {
    // A list filled from the catalogue in this sign-in is only cleared, without looking the catalogue up.
    if (TickRegister* ticks = TicksOf(list); ticks && ticks->Holds(procedure)) return Clear(list, *ticks);
    if (const auto known = catalogues.find(procedure); known != catalogues.end()) return Fill(list, procedure, known->second);
    Items items;
    try {
        db::Recordset rs = Db().Open(procedure);
        items.reserve(rs.RecordCount());
        Column statusColumn("Status"), commonColumn("Common"), descriptionColumn("Description"), codeColumn("Code"),
            sectionColumn("sectioncode");
        const QString dept = text::Trim(tag);
        while (!rs.Eof()) {
            const QString status = statusColumn.Text(rs);
            const bool common = kind == Kind::Checklist || commonColumn.Text(rs) == QStringLiteral("Y");
            if (status == QStringLiteral("A") && common) {
                QString description = descriptionColumn.Text(rs);
                if (description.isNull() && kind == Kind::Laboratory) description = QStringLiteral(" ");
                const QString code = codeColumn.Text(rs);
                ExamItem exam{dept, {}, text::Trim(code), DisplayDescription(description)};
                QString text;
                if (kind == Kind::Laboratory) {
                    const QString section = sectionColumn.Text(rs);
                    exam.section = text::Trim(section);
                    text = ListedText(exam.description, u"LB", SectionField(section, exam.section), code);
                } else {
                    text = ListedText(exam.description, tag, {}, code);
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
    // The catalogues' descriptions are plain ASCII: their letters are changed in one pass, without the full case
    // mapping of any script. Another text takes that mapping.
    const auto mapped = [&] { return text::Trim(description.left(1).toUpper() + description.mid(1, 44).toLower()); };
    const qsizetype size = std::min<qsizetype>(description.size(), 45);
    if (size == 0) return mapped();
    QString head(size, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(head.data());
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = description[i].unicode();
        if (c >= 0x80) return mapped();
        if (i == 0)
            out[i] = c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
        else
            out[i] = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
    }
    return text::Trim(head);
}

QString LabItemText(const QString& description, const QString& section, const QString& code) {
    return ListedText(DisplayDescription(description), u"LB", SectionField(section, text::Trim(section)), code);
}

QString ExamItemText(const QString& description, const QString& tag, const QString& code) {
    return ListedText(DisplayDescription(description), tag, {}, code);
}

ListedOrder::ListedOrder(const QString& text) : text_(text) {
    folded_.resize(static_cast<size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x80) {
            folded_.clear();
            return;
        }
        folded_[static_cast<size_t>(i)] = static_cast<char>(c >= u'A' && c <= u'Z' ? c + 32 : c);
    }
    plain_ = true;
}

bool ListedOrder::operator<(const ListedOrder& other) const {
    // Small letters of plain ASCII order as the letters whatever their case do; other scripts take the full folding.
    if (plain_ && other.plain_) return folded_ < other.folded_;
    return text_.compare(other.text_, Qt::CaseInsensitive) < 0;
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
    // The checklists made for a holder are kept with it; they are looked for among its children only when one is
    // gone or another holder is given.
    static QPointer<QWidget> madeFor;
    static std::array<QPointer<QListWidget>, 7> made;
    std::array<QListWidget*, 7> checklists{};
    for (size_t i = 0; i < names.size(); ++i) {
        QListWidget* list = madeFor == checklistHolder && made[i] && made[i]->parent() == checklistHolder
                                ? made[i].data()
                                : checklistHolder->findChild<QListWidget*>(names[i]);
        if (!list) {
            list = new QListWidget(checklistHolder);
            list->setObjectName(names[i]);
        }
        checklists[i] = list;
        made[i] = list;
    }
    madeFor = checklistHolder;
    ExamPendingMessageHead = QStringLiteral("The same exam had been requested at...");
    ExamPendingMessageTail = QStringLiteral("   and it is pending.");

    ReadCatalogue(laboratory, QStringLiteral("STATION..LaboratoryExams"), Kind::Laboratory, QStringLiteral("LB"));
    ReadCatalogue(xray, QStringLiteral("STATION..XrayExams"), Kind::Common, QStringLiteral("XR "));
    ReadCatalogue(ultra, QStringLiteral("STATION..UltraExams"), Kind::Common, QStringLiteral("US "));
    const QString departmentsKey = QStringLiteral("STATION..OtherExams");
    if (TickRegister* ticks = TicksOf(others); ticks && ticks->Holds(departmentsKey)) {
        Clear(others, *ticks);
    } else if (const auto known = catalogues.find(departmentsKey); known != catalogues.end()) {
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
        // A list that could not be read is asked for again at the next opening.
        if (TickRegister* ticks = TicksOf(others); ticks && !catalogues.count(departmentsKey)) ticks->filledCount = -1;
    }
    for (size_t i = 0; i < names.size(); ++i)
        ReadCatalogue(checklists[i], procedures[i], Kind::Checklist, tags[i]);
}

} // namespace chart
