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
#include <optional>
#include <vector>

using namespace modGlobals;

namespace chart {

namespace {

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

// The list's set of ticked items, shared with its items; it outlives whichever of list and items goes first. It
// also names the catalogue and the rows the list was filled from. Each list's register is found at once at every
// opening, by the list.
class TickRegister : public QObject {
public:
    explicit TickRegister(QListWidget* list) : QObject(list), list_(list) { Registers().insert(list, this); }
    ~TickRegister() override { Registers().remove(list_); }
    static TickRegister* Of(const QListWidget* list) { return Registers().value(list); }
    TickedItems ticked = std::make_shared<QSet<QListWidgetItem*>>();
    // The catalogue the list was filled from and the rows it answered then, by their fingerprint.
    QString filledFrom;
    size_t filledRows = 0; // 0: not known
    int filledCount = -1; // the catalogue's items; -1 when the list was not filled from it

    // The list still holds the catalogue's items as the rows just read give them.
    bool Holds(const QString& key, size_t rows) const {
        return rows != 0 && filledCount >= 0 && list_->count() == filledCount && filledFrom == key &&
               filledRows == rows;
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
void Fill(QListWidget* list, const QString& key, size_t rows, const Items& items) {
    TickRegister* ticks = TicksOf(list);
    list->clear();
    delete ticks;
    ticks = new TickRegister(list);
    ticks->filledFrom = key;
    ticks->filledRows = rows;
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

// The list emptied when its catalogue could not be read; it is read again at the next opening.
void Unread(QListWidget* list) {
    if (TickRegister* ticks = TicksOf(list)) ticks->filledCount = -1;
    list->clear();
}

void ReadCatalogue(QListWidget* list, const QString& procedure, Kind kind, const QString& tag,
                   const db::Recordset* answer, size_t rows) {
    if (!answer) return Unread(list);
    Items items;
    try {
        db::Recordset rs = *answer;
        // An answer without a column the lists need fails here, as reading the missing field would.
        const auto index = [&rs](const char* name, bool needed) {
            const int i = rs.IndexOf(QString::fromLatin1(name));
            if (i < 0 && needed) rs.Fields(QString::fromLatin1(name));
            return i;
        };
        const int status = index("Status", true), description = index("Description", true),
                  code = index("Code", true), common = index("Common", kind != Kind::Checklist),
                  section = index("sectioncode", kind == Kind::Laboratory);
        items.reserve(rs.RecordCount());
        const QString dept = text::Trim(tag);
        for (qsizetype r = 0; r < rs.RecordCount(); ++r) {
            const auto& row = rs.RowAt(r);
            const auto cell = [&row](int c) { return db::TextOf(row[static_cast<size_t>(c)]); };
            const bool listed = kind == Kind::Checklist || cell(common) == QStringLiteral("Y");
            if (cell(status) != QStringLiteral("A") || !listed) continue;
            QString shown = cell(description);
            if (row[static_cast<size_t>(description)].isNull() && kind == Kind::Laboratory) shown = QStringLiteral(" ");
            const QString exam = cell(code);
            ExamItem item{dept, {}, text::Trim(exam), DisplayDescription(shown)};
            QString text;
            if (kind == Kind::Laboratory) {
                const QString sectionCode = cell(section);
                item.section = text::Trim(sectionCode);
                text = ListedText(item.description, u"LB", SectionField(sectionCode, item.section), exam);
            } else {
                text = ListedText(item.description, tag, {}, exam);
            }
            items.emplace_back(std::move(text), std::move(item));
        }
        Sort(items);
        Fill(list, procedure, rows, items);
    } catch (const std::exception&) {
        // The chart's set-up goes on without this catalogue.
        Unread(list);
    }
}

// The other departments' list: every row, whatever its other columns hold.
void ReadDepartments(QListWidget* list, const QString& procedure, const db::Recordset* answer, size_t rows) {
    if (!answer) return Unread(list);
    try {
        db::Recordset rs = *answer;
        const int name = rs.IndexOf(QStringLiteral("ItemName")), code = rs.IndexOf(QStringLiteral("RevenueID"));
        if (name < 0) rs.Fields(QStringLiteral("ItemName"));
        if (code < 0) rs.Fields(QStringLiteral("RevenueID"));
        Items departments;
        for (qsizetype r = 0; r < rs.RecordCount(); ++r) {
            const auto& row = rs.RowAt(r);
            const QString itemName = db::TextOf(row[static_cast<size_t>(name)]);
            const QString revenue = db::TextOf(row[static_cast<size_t>(code)]);
            departments.emplace_back(DepartmentItemText(itemName, revenue),
                                     ExamItem{text::Trim(revenue), {}, text::Trim(revenue), text::Trim(itemName)});
        }
        Sort(departments);
        Fill(list, procedure, rows, departments);
    } catch (const std::exception&) {
        Unread(list);
    }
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

    // The eleven catalogues, in their order, read afresh at every opening and save (an exam the laboratory retired
    // during the shift is no longer offered), all in one batch: one statement, one trip to the server.
    struct Read {
        QListWidget* list;
        QString procedure;
        Kind kind;
        QString tag;
        bool departments = false;
    };
    std::vector<Read> reads{
        {laboratory, QStringLiteral("STATION..LaboratoryExams"), Kind::Laboratory, QStringLiteral("LB")},
        {xray, QStringLiteral("STATION..XrayExams"), Kind::Common, QStringLiteral("XR ")},
        {ultra, QStringLiteral("STATION..UltraExams"), Kind::Common, QStringLiteral("US ")},
        {others, QStringLiteral("STATION..OtherExams"), Kind::Checklist, QString(), true}};
    for (size_t i = 0; i < names.size(); ++i)
        reads.push_back({checklists[i], procedures[i], Kind::Checklist, tags[i]});
    static const QString batch = [&reads] {
        QStringList calls;
        for (const Read& r : reads) calls << QStringLiteral("EXEC ") + r.procedure;
        return calls.join(QStringLiteral("; "));
    }();
    // The batch is read in place, each catalogue's rows taken only into its fingerprint: a list that holds the rows
    // read is only cleared. A catalogue whose rows changed (or the first opening) is then opened on its own and its
    // list filled again.
    const size_t n = reads.size();
    std::vector<size_t> prints(n, 0);
    std::vector<qsizetype> counts(n, 0);
    std::vector<std::vector<int>> columns(n);
    int answered = -1;
    try {
        answered = Db().ReadResults(batch, {}, [&](int a, const db::RowTexts& row) {
            if (a < 0 || static_cast<size_t>(a) >= n) return;
            std::vector<int>& c = columns[static_cast<size_t>(a)];
            if (c.empty())
                for (const char* name : {"Status", "Description", "Code", "sectioncode", "Common", "ItemName", "RevenueID"})
                    c.push_back(row.IndexOf(QString::fromLatin1(name)));
            size_t& print = prints[static_cast<size_t>(a)];
            for (const int column : c) {
                if (column < 0) continue;
                const QByteArrayView text = row.Text(column);
                print = qHashMulti(print, text.isNull(), qHash(text));
            }
            ++counts[static_cast<size_t>(a)];
        });
    } catch (const std::exception&) {
        answered = -1;
    }
    const bool whole = answered == static_cast<int>(n);
    for (size_t i = 0; i < n; ++i) {
        const Read& r = reads[i];
        // Never 0, so that a known fingerprint is told from none.
        const size_t print = whole ? (qHashMulti(prints[i], counts[i]) | 1) : 0;
        if (TickRegister* ticks = TicksOf(r.list); ticks && ticks->Holds(r.procedure, print)) {
            Clear(r.list, *ticks);
            continue;
        }
        std::optional<db::Recordset> own;
        try {
            own = Db().Open(r.procedure);
        } catch (const std::exception&) {
        }
        const db::Recordset* answer = own ? &*own : nullptr;
        if (r.departments)
            ReadDepartments(r.list, r.procedure, answer, print);
        else
            ReadCatalogue(r.list, r.procedure, r.kind, r.tag, answer, print);
    }
}

} // namespace chart
