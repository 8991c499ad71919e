#include "platform/report/Report.h"
#include "platform/db/Connection.h"
#include "platform/report/Chart.h"
#include "platform/report/Layout.h"
#include "platform/report/Pages.h"
#include "platform/text/Text.h"
#include "platform/ui/StoredText.h"

#include <QHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageLayout>
#include <QSet>
#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <numeric>
#include <utility>
#include <tuple>

namespace report {

// The engine's own pieces, named so that the run (a friend of Report) may hold them.
namespace engine {

QString& LayoutFolder() {
    static QString folder;
    return folder;
}

std::function<QDateTime()>& PrintClock() {
    static std::function<QDateTime()> clock;
    return clock;
}

QString FindIn(const QDir& dir, const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return dir.filePath(name);
    if (dir.exists(name)) return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(e);
    return {};
}

constexpr double kPad = 2; // points between a cell's text and its column's edges
constexpr double kSmallestFieldPoints = 5; // a printed form's field shrinks a long name no smaller
constexpr double kSmallestCrossTabPoints = 5; // a cross-tab shrinks its figures no smaller: still legible

// Text measured at a printer's fine resolution, in points, so that the pages are the same on every device.
class Metrics {
public:
    Metrics() : reference_(1, 1, QImage::Format_RGB32) {
        reference_.setDotsPerMeterX(qRound(kDpi / 0.0254));
        reference_.setDotsPerMeterY(qRound(kDpi / 0.0254));
    }
    double Width(const QFont& font, const QString& text) { return Advance(Of(font), text) * kToPoints; }
    // The font as one object shared by every text printed in it; the measured fonts are never freed.
    const QFont* Shared(const QFont& font) {
        Of(font);
        return lastEntry_->font.get();
    }
    double LineHeight(const QFont& font) {
        Of(font);
        return lastEntry_->lineHeight;
    }
    const QFont* LastShared() const { return lastEntry_->font.get(); }
    // Whether a text of one paragraph stands on one line of that width.
    bool Fits(const QFont& font, const QString& text, double width) {
        Of(font);
        return FitsInLast(text, width);
    }
    // The same in the font last asked about, and that font kept: a cell's line asks three things of one font.
    bool FitsInLast(const QString& text, double width) {
        const QFontMetricsF& fm = lastEntry_->metrics;
        const double w = width / kToPoints;
        const double quick = Quick(text);
        if (quick >= 0 && quick <= w - Hair(w)) return true;
        return !ui::stored_text::HasLineBreak(text) && Advance(fm, text) <= w;
    }
    // Where the texts that cannot stand whole are told: a word broken over two lines (a figure, a date, a name).
    QStringList* misfits = nullptr;

    QStringList Wrap(const QFont& font, const QString& text, double width) {
        QStringList out;
        const QFontMetricsF& fm = Of(font);
        const double w = width / kToPoints;
        // Every break a box shows is a break on paper too, so the words after it print on lines of their own.
        for (const QString& paragraph : ui::stored_text::Lines(text)) {
            // Most cells fit their column: a text whose letters add up to well inside the column needs no shaping,
            // and a text seen before is not shaped again.
            if (const double quick = Quick(paragraph); (quick >= 0 && quick <= w - Hair(w)) || Advance(fm, paragraph) <= w) {
                out << paragraph;
                continue;
            }
            QString line;
            double lineWidth = 0; // the line's words and spaces as measured alone
            const double space = Advance(fm, QStringLiteral(" "));
            // Words and spaces measured alone add up to the line's width within a hair; only a line that close to
            // the edge is shaped whole.
            const double hair = Hair(w);
            for (const auto& [word, joined] : Pieces(paragraph)) {
                const double wordWidth = Advance(fm, word);
                const double gap = joined ? 0 : space;
                const double estimate = line.isEmpty() ? wordWidth : lineWidth + gap + wordWidth;
                const QString candidate = line.isEmpty() ? word : joined ? line + word : line + u' ' + word;
                if (estimate <= w - hair || (estimate <= w + hair && fm.horizontalAdvance(candidate) <= w)) {
                    line = candidate;
                    lineWidth = estimate;
                    continue;
                }
                if (!line.isEmpty()) out << line;
                line = word;
                lineWidth = wordWidth;
                if (misfits && line.size() > 1 && fm.horizontalAdvance(line) > w)
                    *misfits << QStringLiteral("\"%1\" is broken inside \"%2\": %3 pt wide in %4 pt")
                                    .arg(paragraph.left(80), word)
                                    .arg(fm.horizontalAdvance(word) * kToPoints, 0, 'f', 1)
                                    .arg(width, 0, 'f', 1);
                while (line.size() > 1 && fm.horizontalAdvance(line) > w) { // a word wider than the column
                    qsizetype n = line.size() - 1;
                    while (n > 1 && fm.horizontalAdvance(line.left(n)) > w)
                        --n;
                    out << line.left(n);
                    line = line.mid(n);
                    lineWidth = Advance(fm, line);
                }
            }
            out << line;
        }
        return out;
    }

private:
    // The places a paragraph may break: its spaces, and the hyphen of a joined name ("Bartolome-Encarnacion"), which
    // keeps its hyphen at the end of the line. Each piece with whether it joins the last one without a space.
    static std::vector<std::pair<QString, bool>> Pieces(const QString& paragraph) {
        std::vector<std::pair<QString, bool>> out;
        for (const QString& word : paragraph.split(u' ')) {
            qsizetype start = 0;
            for (qsizetype i = 1; i + 1 < word.size(); ++i)
                if (word[i] == u'-' && word[i - 1].isLetter() && word[i + 1].isLetter()) {
                    out.emplace_back(word.mid(start, i + 1 - start), start > 0);
                    start = i + 1;
                }
            out.emplace_back(start ? word.mid(start) : word, start > 0);
        }
        return out;
    }
    static constexpr double kDpi = 1200;
    static constexpr double kToPoints = 72.0 / kDpi;
    struct Entry {
        QFontMetricsF metrics;
        std::shared_ptr<const QFont> font;
        double lineHeight;
        // The advance of each printable Latin-1 letter alone; -1 for the others (tabs, controls, soft hyphens).
        std::array<double, 256> letters;
        QHash<QString, double> advances;
    };
    static double Hair(double width) { return width / 100 + 12; }
    const QFontMetricsF& Of(const QFont& font) {
        if (lastFont_ && *lastFont_ == font) return lastEntry_->metrics;
        // A report takes turns between a few fonts (headings, lines, totals): those are found without their keys.
        for (const auto& [known, entry] : recent_)
            if (known == font) {
                *lastFont_ = font;
                lastEntry_ = entry;
                return entry->metrics;
            }
        const QString key = font.key();
        auto it = cache_.find(key);
        if (it == cache_.end()) {
            QFontMetricsF fm(font, &reference_);
            Entry e{fm, std::make_shared<const QFont>(font), fm.lineSpacing() * kToPoints, {}, {}};
            for (int c = 0; c < 256; ++c)
                e.letters[c] = (c >= 0x20 && c < 0x7f) || (c >= 0xa0 && c != 0xad)
                                   ? fm.horizontalAdvance(QString(QChar(c)))
                                   : -1;
            it = cache_.emplace(key, std::move(e)).first;
        }
        lastFont_ = std::make_unique<QFont>(font);
        lastEntry_ = &it->second;
        if (recent_.size() >= 16) recent_.erase(recent_.begin());
        recent_.emplace_back(font, lastEntry_);
        return it->second.metrics;
    }
    // A Latin-1 text's letters added up in the font last asked for: its width within a hair, as Latin-1 is drawn in
    // the font itself; -1 for a text with other characters.
    double Quick(const QString& text) const {
        const auto& letters = lastEntry_->letters;
        double sum = 0;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u > 0xff || letters[u] < 0) return -1;
            sum += letters[u];
        }
        return sum;
    }
    // The advance of a text in the font last asked for, remembered for the texts a report repeats.
    double Advance(const QFontMetricsF& fm, const QString& text) {
        auto& known = lastEntry_->advances;
        if (const auto it = known.constFind(text); it != known.cend()) return *it;
        if (known.size() > 50000) known.clear();
        const double advance = fm.horizontalAdvance(text);
        known.insert(text, advance);
        return advance;
    }
    std::unique_ptr<QFont> lastFont_;
    Entry* lastEntry_ = nullptr;
    std::vector<std::pair<QFont, Entry*>> recent_;
    QImage reference_;
    std::map<QString, Entry> cache_;
};

// The texts' widths are kept from one report to the next: a station prints the same names and captions daily.
Metrics& SharedMetrics() {
    static thread_local Metrics& metrics = *new Metrics;
    return metrics;
}

// A piece of a page as laid out: items with their y from the block's top and x from the body's left edge.
struct Block {
    std::vector<PageItem> items;
    double height = 0;
    std::vector<Cell> cells; // rows counted from the block's first spreadsheet row
    int sheetRows = 0;
    bool breakBefore = false;
    bool breakAfter = false;
    bool keepOpen = false;
    bool keepClose = false;
    bool pageHeaderSlot = false;
    bool keepWithNext = false; // a group header: never the last line of a page
    bool closing = false;      // a group's or the report's closing totals
    bool detail = false;       // a detail line of the report's own rows
    std::optional<OutlineEntry> outline;
    qsizetype firstRow = -1, lastRow = -1;
};

struct Accumulator {
    explicit Accumulator(Aggregate f = Aggregate::Sum) : fn(f) {}
    Aggregate fn;
    double sum = 0;
    qint64 count = 0;
    QVariant min, max;
    QSet<QString> distinct;
    void Add(const QVariant& v) {
        if (v.isNull()) return;
        ++count;
        if (fn == Aggregate::Sum || fn == Aggregate::Avg)
            if (const auto n = NumberOf(v)) sum += *n;
        if (fn == Aggregate::Min && (min.isNull() || CompareValues(v, min) < 0)) min = v;
        if (fn == Aggregate::Max && (max.isNull() || CompareValues(v, max) > 0)) max = v;
        if (fn == Aggregate::DistinctCount) distinct.insert(v.toString());
    }
    QVariant Result() const {
        switch (fn) {
        case Aggregate::Sum:
            return sum;
        case Aggregate::Count:
            return count;
        case Aggregate::Min:
            return min;
        case Aggregate::Max:
            return max;
        case Aggregate::Avg:
            return count ? QVariant(sum / count) : QVariant();
        case Aggregate::DistinctCount:
            return static_cast<qint64>(distinct.size());
        }
        return {};
    }
};

std::optional<Aggregate> AggregateNamed(const QString& name) {
    static const QHash<QString, Aggregate> names = {
        {QStringLiteral("sum"), Aggregate::Sum},   {QStringLiteral("count"), Aggregate::Count},
        {QStringLiteral("min"), Aggregate::Min},   {QStringLiteral("max"), Aggregate::Max},
        {QStringLiteral("avg"), Aggregate::Avg},   {QStringLiteral("distinctcount"), Aggregate::DistinctCount}};
    const auto it = names.find(name);
    return it == names.end() ? std::nullopt : std::optional<Aggregate>(*it);
}

} // namespace engine

using namespace engine;

// One printing of a report (or of a subreport inside its report): the names its expressions read, its data and
// its bands laid out as blocks, handed in print order to the sink.
class Run : public Scope {
public:
    Run(Report& report, Run* parent, Metrics& metrics) : r_(report), l_(*report.layout_), parent_(parent), m_(metrics) {
        for (const ParameterField& p : report.parameters_)
            values_.insert(p.Name().toLower(), p.CurrentValue());
        printed_ = parent ? parent->printed_ : (PrintClock() ? PrintClock()() : QDateTime::currentDateTime());
    }

    std::function<void(Block&&)> sink;
    int page = 0;
    int pageCount = 0;
    qsizetype row = -1;
    qsizetype from = 0, to = -1;

    void SetLink(const QString& name, const QVariant& value) { values_.insert(name, value); }

    void Deliver(Block&& b) {
        if (capture_)
            capture_->push_back(std::move(b));
        else
            sink(std::move(b));
    }

    QVariant Name(const QString& n) const override {
        if (row >= 0 && row < rows_.RecordCount()) {
            const int field = FieldOf(n);
            if (field >= 0) return rows_.RowAt(row)[field];
        }
        if (const auto it = values_.find(n); it != values_.end()) return *it;
        // A field of a report without rows (a day with no movement) prints as nothing, as in its totals.
        if (index_.contains(n)) return {};
        if (n == l_.hospitalNameField) return r_.HospitalName();
        if (n == l_.hospitalAddressField) return r_.HospitalAddress();
        if (n == QLatin1String("pagenumber")) return parent_ ? parent_->Name(n) : QVariant(page);
        if (n == QLatin1String("pagecount")) return parent_ ? parent_->Name(n) : QVariant(pageCount);
        if (n == QLatin1String("printdate")) return printed_.date();
        if (n == QLatin1String("printtime")) return text::FormatShortTime(printed_);
        if (n == QLatin1String("printdatetime")) return printed_;
        if (n == QLatin1String("recordnumber")) return row + 1;
        if (n == QLatin1String("groupnumber")) return groupNumber_;
        if (n == QLatin1String("reportname")) return r_.Name();
        if (parent_) return parent_->Name(n);
        throw Error(QStringLiteral("The report %1 has no field named \"%2\".").arg(r_.Name(), n));
    }

    QVariant Total(Aggregate fn, const Node& arg, const QString& resetBy, const void* key) override {
        qsizetype a = from;
        const qsizetype b = to;
        if (!resetBy.isEmpty()) {
            size_t g = 0;
            while (g < l_.groups.size() && l_.groups[g].name != resetBy)
                ++g;
            if (g == l_.groups.size())
                throw Error(QStringLiteral("The report %1 has no group named \"%2\".").arg(r_.Name(), resetBy));
            a = groupStart_[g];
        }
        Cached& c = totals_[key];
        if (c.from != a || c.to > b || c.acc.fn != fn) {
            c = Cached{a, a - 1, Accumulator{fn}};
        }
        const qsizetype saved = row;
        // A total of a bare field reads the rows' own values.
        const QString* name = NameOf(arg);
        const int field = name && b < rows_.RecordCount() ? FieldOf(*name) : -1;
        for (qsizetype i = c.to + 1; i <= b; ++i) {
            if (field >= 0) {
                c.acc.Add(rows_.RowAt(i)[field]);
                continue;
            }
            row = i;
            c.acc.Add(EvaluateNode(arg, *this));
        }
        row = saved;
        c.to = std::max(c.to, b);
        return c.acc.Result();
    }

    // The report's own bands, its data read first.
    void Execute(bool pageFurniture) {
        if (!l_.data.empty()) rows_ = Source(l_.data.front().name);
        for (int i = 0; i < rows_.FieldCount(); ++i)
            index_.insert(rows_.FieldNames()[i].toLower(), i);
        asked_.clear();
        const qsizetype n = rows_.RecordCount();
        const size_t ng = l_.groups.size();
        groupStart_.assign(ng, 0);
        row = n > 0 ? 0 : -1;
        from = 0;
        to = n - 1;
        EmitBand(l_.reportHeader);
        if (pageFurniture) {
            Block slot;
            slot.pageHeaderSlot = true;
            Deliver(std::move(slot));
        } else {
            EmitBand(l_.pageHeader); // a subreport's page header prints once, where it starts
        }
        // Where each group of each level ends, so that a group header can total its group.
        std::vector<std::vector<QVariant>> keys(ng, std::vector<QVariant>(static_cast<size_t>(n)));
        for (qsizetype i = 0; i < n; ++i) {
            row = i;
            for (size_t g = 0; g < ng; ++g)
                keys[g][i] = l_.groups[g].by->Evaluate(*this);
        }
        auto changedAt = [&](qsizetype i) { // the outermost group level whose key changes at row i
            if (i == 0) return size_t{0};
            for (size_t g = 0; g < ng; ++g)
                if (CompareValues(keys[g][i], keys[g][i - 1]) != 0 || keys[g][i].isNull() != keys[g][i - 1].isNull())
                    return g;
            return ng;
        };
        std::vector<size_t> change(static_cast<size_t>(n) + 1, 0);
        for (qsizetype i = 0; i < n; ++i)
            change[i] = changedAt(i);
        change[n] = 0;
        if (n == 0 && !parent_ && !l_.data.empty() && !CrossTabOfTheRows()) {
            // An empty answer still prints its headings and says so, rather than an empty page. A table across
            // the report's rows says so under its own heading row.
            SayNoRecords();
        }
        for (qsizetype i = 0; i < n; ++i) {
            const size_t c = change[i];
            if (i > 0 && c < ng) CloseGroups(c, i - 1);
            for (size_t g = c; g < ng; ++g) {
                qsizetype e = i;
                while (e + 1 < n && change[e + 1] > g)
                    ++e;
                OpenGroup(g, i, e);
            }
            row = i;
            from = 0;
            to = i;
            EmitBand(l_.detail, i);
        }
        if (n > 0) CloseGroups(0, n - 1);
        row = n - 1;
        from = 0;
        to = n - 1;
        // The closing totals and the lines under them (the signature, the cashier's line) never open a page alone.
        closing_ = !parent_;
        EmitBand(l_.summary);
        EmitBand(l_.reportFooter);
        closing_ = false;
        if (!pageFurniture) return;
        for (const auto& sub : r_.subreports_) {
            if (sub->embedded_) continue;
            Run child(*sub, this, m_);
            child.sink = sink;
            child.capture_ = capture_;
            child.Execute(false);
        }
    }

    // A band of the page furniture laid out for one page; its blocks stacked.
    Block Furniture(const Band& band, qsizetype firstRow, qsizetype lastRow) {
        std::vector<Block> blocks;
        auto* saved = capture_;
        const qsizetype savedRow = row, savedFrom = from, savedTo = to;
        capture_ = &blocks;
        row = firstRow;
        from = 0;
        to = lastRow;
        EmitBand(band);
        capture_ = saved;
        row = savedRow;
        from = savedFrom;
        to = savedTo;
        Block out;
        for (Block& b : blocks) {
            for (PageItem& item : b.items) {
                item.rect.translate(0, out.height);
                out.items.push_back(std::move(item));
            }
            out.height += b.height;
        }
        return out;
    }

    bool HasCaptions(const Band& band) const {
        return std::any_of(band.begin(), band.end(), [](const BandPart& p) { return p.captions; });
    }
    const Layout& layout() const { return l_; }
    qsizetype RowCount() const { return rows_.RecordCount(); }

private:
    struct Cached {
        qsizetype from = 0, to = -1;
        Accumulator acc;
    };

    db::Connection& Connection() const {
        for (const Run* run = this; run; run = run->parent_)
            for (const Report* r = &run->r_; r; r = r->parent_)
                if (r->connection_) return *r->connection_;
        return db::RunConnection();
    }

    bool NothingToRead() const {
        for (const Run* run = this; run; run = run->parent_)
            for (const Report* r = &run->r_; r; r = r->parent_)
                if (r->nothingToRead_) return true;
        return false;
    }

    // A data source read with its @Names bound by name: the parameters and links of the report, then the fields
    // of the enclosing report's row.
    const db::Recordset& Source(const QString& name) {
        if (const auto it = sources_.find(name.toLower()); it != sources_.end()) return it->second;
        const DataSource* ds = nullptr;
        for (const DataSource& d : l_.data)
            if (d.name.compare(name, Qt::CaseInsensitive) == 0) ds = &d;
        if (!ds) throw Error(QStringLiteral("The report %1 has no data source named \"%2\".").arg(r_.Name(), name));
        db::Params params;
        params.reserve(ds->names.size());
        const qsizetype savedRow = row;
        row = -1;
        for (const QString& param : ds->names) {
            try {
                // A value the report does not have (a null field of the enclosing row, a parameter left empty) goes
                // as a null text: a null without a type reaches a server as binary.
                const QVariant value = Name(param.toLower());
                params << (value.isValid() ? value : db::Null<QString>());
            } catch (const Error&) {
                row = savedRow;
                throw Error(QStringLiteral("The data source %1 of the report %2 names @%3, which is no parameter "
                                           "or field of it.")
                                .arg(ds->name, r_.Name(), param));
            }
        }
        row = savedRow;
        // A report laid inside a save (the request form of the requests it saves) reads as the save's re-checks do.
        db::Connection& c = Connection();
        db::Recordset rs = c.OpenGuarding(ds->bound, params);
        // The statement still runs, so that its fields are known to the bands that name them.
        if (NothingToRead()) rs = db::Recordset(rs.FieldNames(), {});
        return sources_.emplace(name.toLower(), std::move(rs)).first->second;
    }

    void OpenGroup(size_t g, qsizetype first, qsizetype last) {
        const Group& group = l_.groups[g];
        groupStart_[g] = first;
        ++groupNumber_;
        row = first;
        from = first;
        to = last;
        Block mark;
        mark.keepOpen = group.keepTogether;
        mark.keepWithNext = true;
        mark.breakBefore = group.newPage && first > 0; // the report's first group follows its header
        // A group whose heading is not printed here (the one line of a report's figures, without any of its lines)
        // has no entry in the report's tree either.
        const bool headed = std::any_of(group.header.begin(), group.header.end(), [this](const BandPart& p) {
            return !p.suppress || !p.suppress->IsTrue(*this);
        });
        if (!parent_ && (headed || group.header.empty()))
            mark.outline = OutlineEntry{static_cast<int>(g), group.outline.Render(*this), 0, 0};
        Deliver(std::move(mark));
        opening_ = true;
        EmitBand(group.header, first);
        opening_ = false;
    }

    void CloseGroups(size_t level, qsizetype last) {
        for (size_t g = l_.groups.size(); g-- > level;) {
            row = last;
            from = groupStart_[g];
            to = last;
            closing_ = !parent_; // a group's totals, like the report's, never stand without its last line
            EmitBand(l_.groups[g].footer, last);
            closing_ = false;
            if (l_.groups[g].keepTogether) {
                Block mark;
                mark.keepClose = true;
                Deliver(std::move(mark));
            }
        }
    }

    void Text(Block& b, double x, double y, double width, const QString& text, const QFont& font, int align,
              double lineHeight = -1) {
        b.items.emplace_back(QRectF(x, y, width, lineHeight < 0 ? m_.LineHeight(font) : lineHeight), text,
                             m_.Shared(font), align);
    }

    // Lines wrapped to a width, one under the other; returns their height.
    double Lines(Block& b, double x, double y, double width, const QString& text, const QFont& font, int align) {
        if (text.isEmpty()) return 0;
        const double lh = m_.LineHeight(font);
        if (m_.FitsInLast(text, width)) {
            b.items.emplace_back(QRectF(x, y, width, lh), text, m_.LastShared(), align);
            return lh;
        }
        const QStringList lines = m_.Wrap(font, text, width);
        for (qsizetype i = 0; i < lines.size(); ++i)
            Text(b, x, y + i * lh, width, lines[i], font, align, lh);
        return lines.size() * lh;
    }

    void AddCell(Block& b, int subRow, int column, QVariant value, QString format, bool bold) {
        b.cells.push_back(Cell{subRow, column, std::move(value), std::move(format), bold});
        b.sheetRows = std::max(b.sheetRows, subRow + 1);
    }

    // A printed text in a workbook row: its figures (the last render's) each in a cell of its own as a number,
    // with its words in the cell before it, so that a total can be summed and charted; a text without figures, or
    // whose pieces need more than `room` columns, stays one cell.
    void AddTextCells(Block& b, int subRow, const QString& text, size_t room, bool bold) {
        size_t needed = 0;
        for (const TextFigure& f : figures_)
            needed += (f.label.isEmpty() ? 0 : 1) + (f.value.isNull() ? 0 : 1);
        if (figures_.empty() || needed > room) {
            AddCell(b, subRow, 0, text, {}, bold);
            return;
        }
        int column = 0;
        for (TextFigure& f : figures_) {
            if (!f.label.isEmpty()) AddCell(b, subRow, column++, std::move(f.label), {}, bold);
            if (!f.value.isNull()) AddCell(b, subRow, column++, std::move(f.value), std::move(f.format), bold);
        }
    }

    // One row of cells under the layout's columns, with an optional label that spans the row up to the first
    // cell, or takes a line of its own when it is wider than that.
    double CellRow(Block& b, double y, const BandPart& p, bool captions) {
        const double body = l_.BodyWidth();
        const double lh = m_.LineHeight(p.font);
        // The row's texts, values and formats, in buffers kept from row to row.
        std::vector<QString>& texts = texts_;
        std::vector<QVariant>& values = cellValues_;
        std::vector<QString>& formats = formats_;
        texts.resize(l_.columns.size());
        formats.resize(l_.columns.size());
        values.resize(l_.columns.size());
        const bool onRow = !captions && row >= 0 && row < rows_.RecordCount();
        const std::vector<int>& fields = FieldsOf(p);
        size_t first = l_.columns.size();
        for (size_t i = 0; i < l_.columns.size(); ++i) {
            // A label row may come without cells.
            const Template* t = captions ? &l_.columns[i].caption
                                         : (i < p.cells.size() && p.cells[i] ? &*p.cells[i] : nullptr);
            if (!t || t->Empty()) {
                texts[i].clear();
                formats[i].clear();
                values[i].clear();
                continue;
            }
            if (t->IsSingle()) {
                // A column of a field reads its row's value straight.
                values[i] = onRow && fields[i] >= 0 ? rows_.RowAt(row)[fields[i]] : t->SingleValue(*this);
                formats[i] = t->SingleFormat();
                texts[i] = t->FormatSingle(values[i]);
            } else {
                texts[i] = t->Render(*this);
                values[i] = texts[i];
                formats[i].clear();
            }
            // A cell printed through a function keeps its column's format in a workbook: amounts stay numbers.
            if (formats[i].isEmpty() && !captions) formats[i] = l_.columns[i].format;
            if (!texts[i].isEmpty()) first = std::min(first, i);
        }
        const QString label = p.label.Empty() ? QString() : p.label.Render(*this, &figures_);
        const int subRow = b.sheetRows;
        double top = y;
        if (!label.isEmpty()) {
            const double span = first < l_.columns.size() ? l_.columns[first].x : body;
            if (m_.Fits(p.font, label, span - 2 * kPad)) {
                Text(b, kPad, y, span - 2 * kPad, label, p.font, Qt::AlignLeft);
            } else {
                top += Lines(b, kPad, y, body - 2 * kPad, label, p.font, Qt::AlignLeft);
            }
            // In a workbook its figures stand in cells of their own before the row's first cell.
            AddTextCells(b, subRow, label, first, p.font.bold());
        }
        double height = label.isEmpty() ? 0 : lh;
        for (size_t i = 0; i < l_.columns.size(); ++i) {
            if (texts[i].isEmpty()) continue;
            const Column& c = l_.columns[i];
            const double h = Lines(b, c.x + kPad, top, c.width - 2 * kPad, texts[i], p.font, c.align);
            height = std::max(height, top - y + h);
            // In a workbook the label and its totals share a row, however the paper wraps them.
            // The row's buffers are filled anew for the next row: their values go to the cell.
            AddCell(b, subRow, static_cast<int>(i), std::move(values[i]), std::move(formats[i]),
                    p.font.bold() || captions);
        }
        return height;
    }

    double Record(Block& b, double y, const BandPart& p) {
        const RecordSection& s = *p.record;
        const double columnWidth = l_.BodyWidth() / s.columns;
        const double lh = m_.LineHeight(p.font);
        QFont bold = p.font;
        bold.setBold(true);
        double rowTop = y, rowHeight = 0;
        for (size_t i = 0; i < s.items.size(); ++i) {
            const int col = static_cast<int>(i % s.columns);
            if (col == 0 && i > 0) {
                rowTop += rowHeight;
                rowHeight = 0;
            }
            const double x = col * columnWidth;
            Text(b, x + kPad, rowTop, s.labelWidth - 2 * kPad, s.items[i].first.Render(*this), bold, Qt::AlignLeft);
            const double h = Lines(b, x + s.labelWidth, rowTop, columnWidth - s.labelWidth - kPad,
                                   s.items[i].second.Render(*this), p.font, Qt::AlignLeft);
            rowHeight = std::max({rowHeight, h, lh});
            const int sheetRow = b.sheetRows + static_cast<int>(i / s.columns);
            b.cells.push_back(Cell{sheetRow, col * 2, s.items[i].first.Render(*this), {}, true});
            // A value of one field keeps its kind in a workbook: an amount a number, a date a date.
            const Template& value = s.items[i].second;
            if (value.IsSingle())
                b.cells.push_back(Cell{sheetRow, col * 2 + 1, value.SingleValue(*this), value.SingleFormat(), false});
            else
                b.cells.push_back(Cell{sheetRow, col * 2 + 1, value.Render(*this), {}, false});
        }
        b.sheetRows += static_cast<int>((s.items.size() + s.columns - 1) / s.columns);
        return rowTop + rowHeight - y;
    }

    double Fixed(Block& b, double y, const BandPart& p) {
        double height = p.height;
        for (const Field& f : p.fields) {
            if (f.suppress && f.suppress->IsTrue(*this)) continue;
            const QString text = f.text.Render(*this);
            if (text.isEmpty()) continue;
            QFont font = f.font;
            double lh = m_.LineHeight(font);
            QStringList* misfits = std::exchange(m_.misfits, nullptr);
            QStringList lines = m_.Fits(font, text, f.rect.width()) ? QStringList(text) : m_.Wrap(font, text, f.rect.width());
            auto room = [&] { return std::max<qsizetype>(1, static_cast<qsizetype>(f.rect.height() / lh + 0.01)); };
            if (!f.grow) {
                // A printed form's box keeps its size: a long name (a doctor's, a patient's) takes smaller letters
                // before it loses its end.
                const double smallest = std::max(kSmallestFieldPoints, f.font.pointSizeF() * 0.6);
                while ((lines.size() > room() || (lines.size() == 1 && !m_.Fits(font, lines[0], f.rect.width()))) &&
                       font.pointSizeF() > smallest) {
                    font.setPointSizeF(std::max(smallest, font.pointSizeF() - 0.5));
                    lh = m_.LineHeight(font);
                    lines = m_.Fits(font, text, f.rect.width()) ? QStringList(text) : m_.Wrap(font, text, f.rect.width());
                }
            }
            m_.misfits = misfits;
            if (misfits && (lines.size() > 1 || !m_.Fits(font, text, f.rect.width()))) m_.Wrap(font, text, f.rect.width());
            if (!f.grow) {
                const qsizetype fit = room();
                if (lines.size() > fit && m_.misfits)
                    *m_.misfits << QStringLiteral("\"%1\" is cut after %2 of its %3 lines").arg(text.left(80)).arg(fit).arg(lines.size());
                lines = lines.mid(0, fit);
            }
            for (qsizetype i = 0; i < lines.size(); ++i)
                Text(b, f.rect.x(), y + f.rect.y() + i * lh, f.rect.width(), lines[i], font, f.align, lh);
            height = std::max(height, f.rect.y() + lines.size() * lh);
            AddCell(b, b.sheetRows, static_cast<int>(&f - p.fields.data()), f.text.IsSingle() ? f.text.SingleValue(*this) : text,
                    f.text.IsSingle() ? f.text.SingleFormat() : QString(), f.font.bold());
        }
        for (const Shape& s : p.shapes) {
            PageItem item;
            item.kind = s.box ? PageItem::Kind::Box : PageItem::Kind::Line;
            item.rect = s.rect.translated(0, y);
            item.pen = s.pen;
            b.items.push_back(std::move(item));
        }
        for (const Picture& pic : p.pictures) {
            PageItem item;
            item.kind = PageItem::Kind::Image;
            item.rect = pic.rect.translated(0, y);
            item.image = pic.image;
            item.text = QStringLiteral("picture %1").arg(pic.file);
            b.items.push_back(std::move(item));
        }
        if (!p.fields.empty()) ++b.sheetRows;
        return height;
    }

    // Reads the rows a cross-tab or chart draws on: another data source, or the rows in scope.
    template <class Fn> void ForEachRow(const QString& source, Fn fn) {
        if (!source.isEmpty()) {
            const db::Recordset& rs = Source(source);
            RowScope scope(*this, rs);
            for (qsizetype i = 0; i < rs.RecordCount(); ++i) {
                scope.row = i;
                fn(static_cast<Scope&>(scope));
            }
            return;
        }
        const qsizetype saved = row;
        for (qsizetype i = std::max<qsizetype>(from, 0); i <= to; ++i) {
            row = i;
            fn(static_cast<Scope&>(*this));
        }
        row = saved;
    }

    class RowScope : public Scope {
    public:
        RowScope(Run& run, const db::Recordset& rs) : run_(run), rs_(rs) {
            for (int i = 0; i < rs.FieldCount(); ++i)
                index_.insert(rs.FieldNames()[i].toLower(), i);
        }
        qsizetype row = 0;
        QVariant Name(const QString& n) const override {
            const auto it = index_.find(n);
            return it != index_.end() ? rs_.RowAt(row)[*it] : run_.Name(n);
        }
        QVariant Total(Aggregate, const Node&, const QString&, const void*) override {
            throw Error(QStringLiteral("A cross-tab or chart cannot total inside its own rows."));
        }

    private:
        Run& run_;
        const db::Recordset& rs_;
        QHash<QString, int> index_;
    };

    void SayNoRecords() {
        Block b;
        b.height = Lines(b, 0, 0, l_.BodyWidth(), QStringLiteral("No records for the chosen criteria."), l_.font,
                         Qt::AlignLeft);
        AddCell(b, 0, 0, QStringLiteral("No records for the chosen criteria."), {}, false);
        Deliver(std::move(b));
    }

    bool OfTheRows(const QString& source) const {
        return source.isEmpty() || (!l_.data.empty() && source.compare(l_.data.front().name, Qt::CaseInsensitive) == 0);
    }

    // Whether the layout's table across its rows (a cross-tab in the report's header, summary or footer) tells an
    // empty answer itself.
    bool CrossTabOfTheRows() const {
        for (const Band* band : {&l_.reportHeader, &l_.summary, &l_.reportFooter})
            for (const BandPart& part : *band)
                if (part.crosstab && OfTheRows(part.crosstab->source)) return true;
        return false;
    }

    void EmitCrossTab(const CrossTab& x, const BandPart& p) {
        const auto fn = AggregateNamed(x.function);
        if (!fn && x.function != QLatin1String("first"))
            throw Error(QStringLiteral("A cross-tab of the report %1 cannot total by \"%2\".").arg(r_.Name(), x.function));
        std::vector<QVariant> rowKeys, colKeys;
        QHash<QString, size_t> rowIndex;
        std::map<std::pair<size_t, QString>, Accumulator> cellAcc;
        std::map<std::pair<size_t, QString>, QVariant> firsts;
        std::vector<Accumulator> rowTotals;
        // The totals over the rows: each column's, and the grand total.
        QHash<QString, Accumulator> columnTotals;
        Accumulator grandTotal{fn.value_or(Aggregate::Count)};
        ForEachRow(x.source, [&](Scope& s) {
            const QVariant rk = x.rows->Evaluate(s), ck = x.columns->Evaluate(s), v = x.value->Evaluate(s);
            const QString rks = rk.toString(), cks = ck.toString();
            auto ri = rowIndex.find(rks);
            if (ri == rowIndex.end()) {
                ri = rowIndex.insert(rks, rowKeys.size());
                rowKeys.push_back(rk);
                rowTotals.push_back(Accumulator{fn.value_or(Aggregate::Count)});
            }
            if (std::none_of(colKeys.begin(), colKeys.end(), [&](const QVariant& c) { return c.toString() == cks; }))
                colKeys.push_back(ck);
            auto [it, added] = cellAcc.try_emplace({*ri, cks}, Accumulator{fn.value_or(Aggregate::Count)});
            it->second.Add(v);
            firsts.try_emplace({*ri, cks}, v);
            rowTotals[*ri].Add(v);
            auto total = columnTotals.find(cks);
            if (total == columnTotals.end()) total = columnTotals.insert(cks, Accumulator{fn.value_or(Aggregate::Count)});
            total->Add(v);
            grandTotal.Add(v);
        });
        std::stable_sort(colKeys.begin(), colKeys.end(),
                         [](const QVariant& a, const QVariant& b) { return CompareValues(a, b) < 0; });
        // The table as values and texts first: its columns' widths follow from their widest figure.
        using Cells = std::vector<std::pair<QVariant, QString>>;
        // Dates headed without their year (weeks as "12/15") name it when the columns cross the new year.
        QString columnFormat = x.columnFormat;
        if (!colKeys.empty() && IsDatePictureWithoutYear(columnFormat)) {
            const auto first = DateTimeOf(colKeys.front()), last = DateTimeOf(colKeys.back());
            if (first && last && first->date().year() != last->date().year())
                columnFormat += columnFormat.contains(u'/') ? QStringLiteral("/yyyy") : QStringLiteral(" yyyy");
        }
        Cells header;
        for (const QVariant& c : colKeys)
            header.emplace_back(c, columnFormat);
        if (x.totals) header.emplace_back(QStringLiteral("Total"), QString());
        std::vector<Cells> body;
        for (size_t r = 0; r < rowKeys.size(); ++r) {
            Cells cells;
            for (const QVariant& c : colKeys) {
                const std::pair<size_t, QString> key{r, c.toString()};
                const auto it = cellAcc.find(key);
                QVariant v;
                if (it != cellAcc.end()) v = fn ? it->second.Result() : firsts[key];
                cells.emplace_back(v, x.valueFormat);
            }
            if (x.totals) cells.emplace_back(rowTotals[r].Result(), x.valueFormat);
            body.push_back(std::move(cells));
        }
        Cells totalRow;
        if (x.totals && fn && !rowKeys.empty()) {
            for (const QVariant& c : colKeys)
                totalRow.emplace_back(columnTotals.value(c.toString()).Result(), x.valueFormat);
            totalRow.emplace_back(grandTotal.Result(), x.valueFormat);
        }
        const size_t nc = header.size();
        QFont plain = p.font;
        QFont bold = p.font;
        bold.setBold(true);
        const double room = l_.BodyWidth() - x.rowWidth;
        auto widest = [&](const QFont& f, const QFont& b) {
            double w = 0;
            for (const auto& h : header)
                w = std::max(w, m_.Width(b, FormatValue(h.first, h.second)));
            for (const Cells& cells : body)
                for (const auto& c : cells)
                    w = std::max(w, m_.Width(f, FormatValue(c.first, c.second)));
            for (const auto& c : totalRow)
                w = std::max(w, m_.Width(b, FormatValue(c.first, c.second)));
            return w + 2 * kPad;
        };
        // Columns per page: all of them, in letters small enough for the widest figure, or as many as stand
        // side by side at the layout's own size, the others continued on the next page. A figure is never cut:
        // when even the smallest letters leave the columns too wide, they keep their size and continue.
        size_t perPage = std::max<size_t>(nc, 1);
        if (nc > 0) {
            double need = widest(plain, bold);
            if (!x.continuePages) {
                for (double size = plain.pointSizeF(); need * nc > room && size > kSmallestCrossTabPoints;) {
                    size = std::max(kSmallestCrossTabPoints, size - 0.25);
                    plain.setPointSizeF(size);
                    bold.setPointSizeF(size);
                    need = widest(plain, bold);
                }
                if (need * nc > room) {
                    plain = p.font;
                    bold = p.font;
                    bold.setBold(true);
                    need = widest(plain, bold);
                }
            }
            perPage = std::clamp<size_t>(static_cast<size_t>(room / need), 1, nc);
        }
        const double cellWidth = nc ? room / perPage : 0;
        QFont head = p.font;
        head.setBold(true);
        const double lh = m_.LineHeight(plain);
        // The heading never ends a page, and the last row never stands alone on one: the one above goes with it.
        // A workbook gets the whole table once, a row per row and a column per column: the rows of the first
        // block of columns carry every column, and the paper's continuation adds no cells.
        auto row = [&](const QString& name, const Cells& cells, size_t from, size_t to, bool heading, bool last) {
            Block b;
            b.keepWithNext = heading;
            b.detail = !heading;
            b.closing = last;
            b.height = std::max(lh, Lines(b, kPad, 0, x.rowWidth - 2 * kPad, name, head, Qt::AlignLeft));
            const QFont& f = heading || (last && !totalRow.empty()) ? bold : plain;
            for (size_t i = from; i < to; ++i) {
                const double xpos = x.rowWidth + (i - from) * cellWidth;
                const QString t = FormatValue(cells[i].first, cells[i].second);
                // One line: a figure or a date split over two lines reads as two figures.
                if (!t.isEmpty()) Text(b, xpos + kPad, 0, cellWidth - 2 * kPad, t, f, Qt::AlignRight, lh);
            }
            if (from == 0) {
                AddCell(b, 0, 0, name, {}, true);
                for (size_t i = 0; i < cells.size(); ++i)
                    // A column headed by a month names the month as printed: its first day is no date of the column.
                    if (heading && IsDatePictureWithoutDay(cells[i].second))
                        AddCell(b, 0, static_cast<int>(i + 1), FormatValue(cells[i].first, cells[i].second), {}, true);
                    else
                        AddCell(b, 0, static_cast<int>(i + 1), cells[i].first, cells[i].second, f.bold());
            }
            Deliver(std::move(b));
        };
        for (size_t from = 0; from < nc || from == 0; from += perPage) {
            const size_t to = std::min(nc, from + perPage);
            if (from > 0) {
                Block mark;
                mark.breakAfter = true;
                Deliver(std::move(mark));
            }
            row(x.corner.Render(*this), header, from, to, true, false);
            for (size_t r = 0; r < rowKeys.size(); ++r)
                row(rowKeys[r].toString(), body[r], from, to, false, r + 1 == rowKeys.size() && totalRow.empty());
            if (!totalRow.empty()) row(QStringLiteral("Total"), totalRow, from, to, false, true);
            if (nc == 0) break;
        }
        if (rowKeys.empty() && !parent_ && OfTheRows(x.source)) {
            SayNoRecords();
        }
    }

    void EmitChart(const Chart& c, const BandPart& p) {
        ChartData data;
        data.type = c.type;
        data.title = c.title.Render(*this);
        QHash<QString, int> categories;
        std::vector<QVariant> raw; // the categories' values, for their order along the axis
        std::map<QString, std::map<int, double>> series;
        QStringList seriesOrder;
        ForEachRow(c.source, [&](Scope& s) {
            const QVariant value = c.category->Evaluate(s);
            const QString cat = FormatValue(value, c.categoryFormat);
            const QString name = c.series ? c.series->Evaluate(s).toString() : QString();
            const auto v = NumberOf(c.value->Evaluate(s));
            if (!categories.contains(cat)) {
                categories.insert(cat, static_cast<int>(raw.size()));
                raw.push_back(value);
            }
            if (!series.count(name)) seriesOrder << name;
            if (v) series[name][categories[cat]] = *v; // the last value of a category counts
        });
        std::vector<int> order(raw.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return CompareValues(raw[a], raw[b]) < 0; });
        std::vector<int> place(raw.size());
        for (size_t i = 0; i < order.size(); ++i) {
            place[order[i]] = static_cast<int>(i);
            data.categories << FormatValue(raw[order[i]], c.categoryFormat);
        }
        for (const QString& name : seriesOrder) {
            std::vector<std::optional<double>> points(data.categories.size());
            for (const auto& [i, v] : series[name])
                points[place[i]] = v;
            data.series.emplace_back(name, std::move(points));
        }
        if (data.categories.isEmpty()) return; // nothing to plot: no empty frame
        Block b;
        PageItem item;
        item.kind = PageItem::Kind::Image;
        item.rect = QRectF(0, 0, l_.BodyWidth(), c.height);
        QString axis;
        item.image = RenderChart(data, item.rect.size(), &axis);
        QStringList names;
        for (const auto& [name, points] : data.series)
            names << (name.isEmpty() ? QStringLiteral("values") : name);
        item.text = QStringLiteral("%1 chart \"%2\": %3 over %4")
                        .arg(c.type, data.title, names.join(QStringLiteral(", ")),
                             data.categories.join(QStringLiteral(", ")));
        if (!axis.isEmpty()) item.text += QStringLiteral("; axis %1").arg(axis);
        // The figures plotted, series by series, so that a reader of the page text can check them.
        for (const auto& [name, points] : data.series) {
            QStringList values;
            for (const auto& v : points)
                values << (v ? FormatValue(*v, QStringLiteral("#,##0.00")) : QStringLiteral("-"));
            item.text += QStringLiteral("; %1: %2").arg(name.isEmpty() ? QStringLiteral("values") : name,
                                                       values.join(QStringLiteral(", ")));
        }
        b.items.push_back(std::move(item));
        b.height = c.height;
        Deliver(std::move(b));
    }

    void EmitBand(const Band& band, qsizetype dataRow = -1) {
        for (const BandPart& p : band) {
            if (p.suppress && p.suppress->IsTrue(*this)) continue;
            Block b = Fresh();
            b.breakBefore = p.newPageBefore;
            b.keepWithNext = opening_;
            b.closing = closing_;
            b.detail = !parent_ && &band == &l_.detail;
            b.firstRow = b.lastRow = dataRow;
            if (!p.cells.empty() || p.captions) {
                b.items.reserve(l_.columns.size() + 1);
                b.cells.reserve(l_.columns.size() + 1);
            }
            double y = p.spaceBefore;
            for (const Template& t : p.text) {
                const QString s = t.Render(*this, &figures_);
                if (!s.isEmpty()) AddTextCells(b, b.sheetRows, s, l_.columns.size() + 64, p.font.bold());
                y += Lines(b, 0, y, l_.BodyWidth(), s, p.font, p.align);
            }
            if (p.captions || !p.cells.empty() || !p.label.Empty()) y += CellRow(b, y, p, p.captions);
            if (p.record) y += Record(b, y, p);
            if (p.height > 0 || !p.fields.empty() || !p.shapes.empty() || !p.pictures.empty()) y += Fixed(b, y, p);
            b.height = y + p.spaceAfter;
            const bool more = p.crosstab || p.chart || p.subreport;
            if (!more) b.breakAfter = p.newPageAfter;
            Deliver(std::move(b));
            Recycle(std::move(b));
            if (p.crosstab) EmitCrossTab(*p.crosstab, p);
            if (p.chart) EmitChart(*p.chart, p);
            if (p.subreport) {
                auto sub = r_.OpenSubreport(p.subreport->name);
                Run child(*sub, this, m_);
                for (const auto& [name, value] : p.subreport->link)
                    child.SetLink(name, value->Evaluate(*this));
                child.sink = sink;
                child.capture_ = capture_;
                child.Execute(false);
            }
            if (more && p.newPageAfter) {
                Block mark;
                mark.breakAfter = true;
                Deliver(std::move(mark));
            }
        }
    }

    // Blocks whose lists the pages have taken, kept with their room for the next rows.
    Block Fresh() {
        if (spare_.empty()) return {};
        Block b = std::move(spare_.back());
        spare_.pop_back();
        return b;
    }
    void Recycle(Block&& used) {
        if (spare_.size() >= 4) return;
        Block b;
        b.items = std::move(used.items);
        b.cells = std::move(used.cells);
        b.items.clear();
        b.cells.clear();
        spare_.push_back(std::move(b));
    }
    std::vector<Block> spare_;
    // The row field each cell of a band part prints when it is a bare field name (-1: evaluated), for the part
    // last asked about.
    const std::vector<int>& FieldsOf(const BandPart& p) {
        if (fieldsOf_ == &p) return partFields_;
        fieldsOf_ = &p;
        partFields_.assign(p.cells.size(), -1);
        for (size_t i = 0; i < p.cells.size(); ++i)
            if (const QString* name = p.cells[i] ? p.cells[i]->SingleName() : nullptr)
                partFields_[i] = index_.value(*name, -1);
        return partFields_;
    }
    const BandPart* fieldsOf_ = nullptr;
    std::vector<int> partFields_;
    std::vector<QString> texts_, formats_; // a cell row's, kept for the next row
    std::vector<QVariant> cellValues_;
    std::vector<TextFigure> figures_; // the figures of the text rendered last
    Report& r_;
    const Layout& l_;
    Run* parent_;
    Metrics& m_;
    QHash<QString, QVariant> values_;
    QDateTime printed_;
    std::map<QString, db::Recordset> sources_;
    db::Recordset rows_;
    QHash<QString, int> index_;
    // The field of each name an expression has asked for, by the name's own text buffer: an expression asks with
    // the same name row after row, and the kept copy holds the buffer so that no other text can take its place.
    mutable std::vector<std::pair<QString, int>> asked_;
    int FieldOf(const QString& n) const {
        for (const auto& [name, field] : asked_)
            if (name.constData() == n.constData() && name.size() == n.size()) return field;
        const int field = index_.value(n, -1);
        if (asked_.size() < 256 && !n.isNull()) asked_.emplace_back(n, field);
        return field;
    }
    std::vector<qsizetype> groupStart_;
    int groupNumber_ = 0;
    std::map<const void*, Cached> totals_;
    std::vector<Block>* capture_ = nullptr; // the page furniture being laid out
    bool opening_ = false; // a group header is being laid out
    bool closing_ = false; // a group footer or the report's summary is being laid out
};

namespace {

// Places blocks on pages: breaks a page where a block does not fit, keeps a group together when asked, and
// leaves room for the page header and footer, which are laid out per page once the page count is known.
class Paginator {
public:
    // The page header may be shorter on the first page (a patient's name repeated only on the further pages).
    Paginator(const Layout& l, Pages& out, double firstHeaderHeight, double headerHeight, double footerHeight)
        : l_(l), out_(out), firstHeader_(firstHeaderHeight), header_(headerHeight) {
        const QSizeF paper = l.Paper();
        top_ = l.margins.top();
        bottom_ = paper.height() - l.margins.bottom() - footerHeight;
        NewPage(false);
    }

    struct PageInfo {
        double headerY = -1;
        qsizetype firstRow = -1, lastRow = -1;
    };
    std::vector<PageInfo> info;
    bool captionsInSheet = false;
    std::vector<QString> captions;

    void Accept(Block&& b) {
        if (b.keepOpen && keep_++ == 0) buffer_.clear();
        if (keep_ > 0) {
            const bool close = b.keepClose;
            buffer_.push_back(std::move(b));
            if (close && --keep_ == 0) FlushKeep();
            return;
        }
        Put(std::move(b));
    }

    void Finish() {
        keep_ = 0;
        if (!buffer_.empty()) FlushKeep();
        std::vector<Block> held = std::move(held_);
        held_.clear();
        for (Block& b : held)
            Place(std::move(b));
    }

private:
    void FlushKeep() {
        double total = 0;
        for (const Block& b : buffer_)
            total += b.height;
        if (!empty_ && total > bottom_ - y_ && total <= bottom_ - BodyTop()) NewPage(true);
        std::vector<Block> blocks = std::move(buffer_);
        buffer_.clear();
        for (Block& b : blocks)
            Put(std::move(b));
    }

    static bool Content(const Block& b) { return b.height > 0 || !b.items.empty(); }

    // A group header waits for its first line, and goes with it to the next page when both do not fit here.
    void Put(Block&& b) {
        if (b.keepWithNext || (!held_.empty() && !Content(b) && !b.pageHeaderSlot)) {
            held_.push_back(std::move(b));
            return;
        }
        // Where the group's header starts: closing totals that take the group's first line take its header too.
        std::optional<std::tuple<size_t, qsizetype, double, qsizetype>> header;
        if (!held_.empty()) {
            double need = FirstLine(b);
            for (const Block& h : held_)
                need += h.height;
            const bool breaking = held_.front().breakBefore || breakPending_;
            if (!breaking && !empty_ && need > bottom_ - y_ + 0.01 && need <= bottom_ - BodyTop()) NewPage(true);
            header.emplace(out_.pages.size(), static_cast<qsizetype>(out_.pages.back().items.size()), y_,
                           info.back().lastRow);
            std::vector<Block> held = std::move(held_);
            held_.clear();
            for (Block& h : held)
                Place(std::move(h));
        }
        if (b.closing) Close(b);
        const bool detail = b.detail;
        Place(std::move(b));
        if (header && detail && lastStart_ >= 0) {
            const auto [pages, start, top, row] = *header;
            if (pages != out_.pages.size()) {
                lastStart_ = -1;
            } else {
                lastStart_ = start;
                lastTop_ = top;
                lastPrevRow_ = row;
            }
        }
    }

    // How much of a block must stand on the page it starts: its first line of text.
    static double FirstLine(const Block& b) {
        double first = b.height;
        for (const PageItem& item : b.items)
            first = std::min(first, item.rect.bottom());
        return b.items.empty() ? b.height : std::max(first, 0.0);
    }

    // The closing totals stand below the last lines: the space before them gives way first, and when they still
    // do not fit, the last line goes over with them, so they never stand alone on the last page.
    void Close(Block& b) {
        if (empty_ || !Content(b) || b.height <= bottom_ - y_ + 0.01) return;
        double lead = b.height;
        for (const PageItem& item : b.items)
            lead = std::min(lead, item.rect.top());
        if (lead > 0 && b.height - lead <= bottom_ - y_ + 0.01) {
            for (PageItem& item : b.items)
                item.rect.translate(0, -lead);
            b.height -= lead;
            return;
        }
        if (lastStart_ < 0 || b.height > bottom_ - BodyTop()) return;
        std::vector<PageItem>& items = out_.pages.back().items;
        if (lastStart_ == 0 || lastStart_ >= static_cast<qsizetype>(items.size())) return;
        if (lastTop_ <= BodyTop() + 0.01) return; // the last line opens its page: nothing to carry
        std::vector<PageItem> carried(std::make_move_iterator(items.begin() + lastStart_),
                                      std::make_move_iterator(items.end()));
        items.erase(items.begin() + lastStart_, items.end());
        const double height = y_ - lastTop_;
        const qsizetype row = info.back().lastRow;
        info.back().lastRow = lastPrevRow_;
        NewPage(true);
        for (PageItem& item : carried) {
            item.rect.translate(0, y_ - lastTop_);
            out_.pages.back().items.push_back(std::move(item));
        }
        info.back().firstRow = info.back().lastRow = row;
        y_ += height;
        empty_ = false;
    }

    double BodyTop() const { return top_ + header_; }

    void NewPage(bool later) {
        const size_t last = out_.pages.empty() ? 0 : out_.pages.back().items.size();
        out_.pages.emplace_back();
        out_.pages.back().items.reserve(last + last / 4); // the next page holds about as much as the last
        info.emplace_back();
        if (later || out_.pages.size() > 1) {
            info.back().headerY = top_;
            y_ = top_ + header_;
        } else {
            y_ = top_;
        }
        empty_ = true;
        breakPending_ = false;
        lastStart_ = -1;
    }

    void Place(Block&& b) {
        if (b.pageHeaderSlot) {
            if (info.back().headerY < 0) {
                info.back().headerY = y_;
                y_ += out_.pages.size() == 1 ? firstHeader_ : header_;
            }
            if (captionsInSheet) {
                for (size_t i = 0; i < captions.size(); ++i)
                    if (!captions[i].isEmpty())
                        out_.cells.push_back(Cell{sheetRow_, static_cast<int>(i), captions[i], {}, true});
                ++sheetRow_;
            }
            return;
        }
        const bool content = b.height > 0 || !b.items.empty();
        if (!empty_ && (b.breakBefore || (content && breakPending_))) NewPage(true);
        if (content && b.height > bottom_ - y_ + 0.01 && !empty_) {
            // A block longer than a page (a long note) flows on from here, its first line here; a shorter one
            // starts whole on the next page.
            const bool longerThanAPage = b.height > bottom_ - BodyTop() + 0.01;
            if (!longerThanAPage || FirstLine(b) > bottom_ - y_ + 0.01) NewPage(true);
        }
        if (b.height > bottom_ - y_ + 0.01)
            // Flowing over pages goes line by line down the block, whichever column a line belongs to.
            std::stable_sort(b.items.begin(), b.items.end(),
                             [](const PageItem& a, const PageItem& c) { return a.rect.top() < c.rect.top(); });
        const size_t pagesBefore = out_.pages.size();
        const qsizetype start = static_cast<qsizetype>(out_.pages.back().items.size());
        const double top = y_;
        const qsizetype prevRow = info.back().lastRow;
        if (b.outline) {
            OutlineEntry e = *b.outline;
            e.page = static_cast<int>(out_.pages.size()) - 1;
            e.y = y_;
            out_.outline.push_back(std::move(e));
        }
        double offset = 0; // a block taller than a page goes on over the next pages
        const double left = l_.margins.left();
        for (PageItem& item : b.items) {
            if (item.rect.bottom() - offset > bottom_ - y_ + 0.01 && item.rect.top() > offset && !empty_) {
                y_ += item.rect.top() - offset;
                NewPage(true);
                offset = item.rect.top();
            }
            item.rect.translate(left, y_ - offset);
            out_.pages.back().items.push_back(std::move(item));
            empty_ = false;
        }
        for (Cell& c : b.cells) {
            c.row += sheetRow_;
            out_.cells.push_back(std::move(c));
        }
        sheetRow_ += b.sheetRows;
        // A block that flowed over pages is the row of each page it stands on: their headers name its patient.
        if (b.firstRow >= 0)
            for (size_t i = pagesBefore - 1; i < info.size(); ++i) {
                PageInfo& p = info[i];
                if (p.firstRow < 0) p.firstRow = b.firstRow;
                p.lastRow = b.lastRow;
            }
        y_ += b.height - offset;
        if (content) empty_ = false;
        if (b.breakAfter) breakPending_ = true;
        // The last detail line placed whole on this page, with the group totals under it: what closing totals
        // take along to the next page.
        if (!content) return;
        if (out_.pages.size() != pagesBefore || b.items.empty()) {
            lastStart_ = -1;
        } else if (b.detail) {
            lastStart_ = start;
            lastTop_ = top;
            lastPrevRow_ = prevRow;
        } else if (b.firstRow < 0 && !b.closing) {
            lastStart_ = -1;
        }
    }

    const Layout& l_;
    Pages& out_;
    double firstHeader_, header_;
    double top_ = 0, bottom_ = 0, y_ = 0;
    bool empty_ = true;
    bool breakPending_ = false;
    int keep_ = 0;
    int sheetRow_ = 0;
    std::vector<Block> buffer_;
    std::vector<Block> held_; // a group header waiting for its first line
    qsizetype lastStart_ = -1; // where the last detail line's items begin on the current page
    double lastTop_ = 0;
    qsizetype lastPrevRow_ = -1;
};

} // namespace

void SetLayoutFolder(const QString& folder) {
    LayoutFolder() = folder;
}

void SetPrintClock(std::function<QDateTime()> clock) {
    PrintClock() = std::move(clock);
}

QString ResolveLayoutPath(const QString& path) {
    QString p = path;
    p.replace(u'\\', u'/');
    if (!LayoutFolder().isEmpty()) {
        const QString found = FindIn(QDir(LayoutFolder()), QFileInfo(p).fileName());
        if (!found.isEmpty() && QFileInfo(found).isFile()) return found;
    }
    if (QFileInfo(p).isFile()) return p;
    const QStringList parts = p.split(u'/', Qt::SkipEmptyParts);
    QString current = p.startsWith(u'/') ? QStringLiteral("/") : QStringLiteral(".");
    for (const QString& part : parts) {
        current = FindIn(QDir(current), part);
        if (current.isEmpty()) return {};
    }
    return QFileInfo(current).isFile() ? QDir::cleanPath(current) : QString();
}

Report::Report() : layout_(std::make_shared<Layout>()) {}
Report::~Report() = default;

std::shared_ptr<Report> Report::Copy(Report* parent) const {
    std::shared_ptr<Report> copy(new Report());
    copy->name_ = name_;
    copy->caption_ = caption_;
    copy->isSubreport_ = isSubreport_;
    copy->embedded_ = embedded_;
    copy->filePath_ = filePath_;
    copy->parent_ = parent;
    copy->layout_ = layout_;
    copy->tables_ = tables_;
    for (const ParameterField& p : parameters_)
        copy->parameters_.emplace_back(p.Name());
    for (const auto& sub : subreports_)
        copy->subreports_.push_back(sub->Copy(copy.get()));
    return copy;
}

std::shared_ptr<Report> Report::Open(const QString& path) {
    const QString file = ResolveLayoutPath(path);
    if (file.isEmpty()) throw Error(QStringLiteral("File not found: %1").arg(path));
    // A station prints the same few reports all day: a layout is read and parsed once, and again only when its file
    // changes. A file changed within a moment of its reading may keep its time, so only its text tells.
    struct Parsed {
        QDateTime modified;
        qint64 size = -1;
        QDateTime read;
        QByteArray text;
        QByteArray shared; // the shared tables' files as they were read with it
        std::shared_ptr<const Report> report;
    };
    // The shared tables a layout's statements begin with are read with it, and again when one of them changes.
    const std::function<QByteArray(const Report&)> sharedText = [&](const Report& r) {
        QByteArray out;
        for (const QString& path : r.layout_->sharedFiles) {
            QFile f(path);
            out += path.toUtf8() + '\n' + (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray()) + '\n';
        }
        for (const auto& sub : r.subreports_)
            out += sharedText(*sub);
        return out;
    };
    // Never freed, like the measured fonts: its layouts hold fonts, which must not be freed after the application.
    static auto& parsed = *new std::map<QString, Parsed>;
    static std::mutex guard; // a print may be laid out away from the interface thread
    const QFileInfo info(file);
    const QDateTime modified = info.lastModified().toUTC();
    const std::lock_guard lock(guard);
    auto it = parsed.find(file);
    if (it != parsed.end() && it->second.modified == modified && it->second.size == info.size() &&
        modified.msecsTo(it->second.read) > 2000 &&
        (it->second.shared.isEmpty() || sharedText(*it->second.report) == it->second.shared))
        return it->second.report->Copy(nullptr);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Cannot open report file %1: %2").arg(path, f.errorString()));
    QByteArray text = f.readAll();
    if (it == parsed.end() || it->second.text != text ||
        (!it->second.shared.isEmpty() && sharedText(*it->second.report) != it->second.shared)) {
        auto report = FromJson(text, info.fileName(), info.absolutePath());
        report->filePath_ = file;
        QByteArray shared = sharedText(*report);
        if (parsed.size() > 200) parsed.clear();
        it = parsed.insert_or_assign(file, Parsed{{}, -1, {}, std::move(text), std::move(shared), std::move(report)})
                 .first;
    }
    it->second.modified = modified;
    it->second.size = info.size();
    it->second.read = now;
    return it->second.report->Copy(nullptr);
}

QString Report::Title() const {
    if (!caption_.isEmpty()) return caption_;
    return QFileInfo(name_).completeBaseName();
}

std::shared_ptr<Report> Report::FromJson(const QByteArray& json, const QString& name, const QString& folder) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (!doc.isObject())
        throw Error(QStringLiteral("The report layout %1 cannot be read: %2 at character %3")
                        .arg(name, error.errorString())
                        .arg(error.offset));
    std::shared_ptr<Report> report(new Report());
    report->name_ = name;
    report->Read(doc.object(), folder);
    return report;
}

namespace {

// A data source's @Names become "?" outside its quoted texts; "@@" names stay the server's own.
void BindByPlace(DataSource& d) {
    const QString& s = d.sql;
    QString& sql = d.bound;
    sql.clear();
    d.names.clear();
    QChar quote;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            sql += c;
            continue;
        }
        if (c == u'\'' || c == u'"') quote = c;
        if (c == u'@' && i + 1 < s.size() && s[i + 1] == u'@') {
            sql += QStringLiteral("@@");
            ++i;
            continue;
        }
        if (c != u'@' || i + 1 >= s.size() || !(s[i + 1].isLetter() || s[i + 1] == u'_')) {
            sql += c;
            continue;
        }
        qsizetype e = i + 1;
        while (e < s.size() && (s[e].isLetterOrNumber() || s[e] == u'_'))
            ++e;
        d.names << s.mid(i + 1, e - i - 1);
        sql += u'?';
        i = e - 1;
    }
}

} // namespace

void Report::Read(const QJsonObject& o, const QString& folder) {
    QStringList parameters;
    auto layout = std::make_shared<Layout>();
    ReadLayout(o, *layout, parameters, name_, folder);
    for (DataSource& d : layout->data)
        BindByPlace(d);
    layout_ = std::move(layout);
    caption_ = o.value(QLatin1String("caption")).toString().trimmed();
    for (const QString& p : parameters)
        parameters_.emplace_back(p);
    for (const DataSource& d : layout_->data)
        tables_.emplace_back(d.name, d.sql);
    QSet<QString> embedded;
    auto collect = [&](const Band& band) {
        for (const BandPart& p : band)
            if (p.subreport) embedded.insert(p.subreport->name.toLower());
    };
    for (const Band* b : {&layout_->reportHeader, &layout_->pageHeader, &layout_->detail, &layout_->pageFooter,
                          &layout_->summary, &layout_->reportFooter})
        collect(*b);
    for (const Group& g : layout_->groups) {
        collect(g.header);
        collect(g.footer);
    }
    for (const QJsonValue& v : o.value(QLatin1String("subreports")).toArray()) {
        QJsonObject s = v.toObject();
        // A subreport prints on its report's paper.
        if (!s.contains(QLatin1String("paper"))) s.insert(QStringLiteral("paper"), o.value(QLatin1String("paper")));
        if (!s.contains(QLatin1String("orientation")))
            s.insert(QStringLiteral("orientation"), o.value(QLatin1String("orientation")));
        if (!s.contains(QLatin1String("unit")) && o.contains(QLatin1String("unit")))
            s.insert(QStringLiteral("unit"), o.value(QLatin1String("unit")));
        std::shared_ptr<Report> sub(new Report());
        sub->name_ = s.value(QLatin1String("name")).toString();
        sub->isSubreport_ = true;
        sub->parent_ = this;
        sub->embedded_ = embedded.contains(sub->name_.toLower());
        sub->Read(s, folder);
        subreports_.push_back(std::move(sub));
    }
    for (const QString& name : embedded)
        if (std::none_of(subreports_.begin(), subreports_.end(),
                         [&](const auto& s) { return s->Name().compare(name, Qt::CaseInsensitive) == 0; }))
            throw Error(QStringLiteral("The report layout %1 prints a subreport \"%2\" that it does not hold.")
                            .arg(name_, name));
}

const ParameterField& Report::Parameter(const QString& name) const {
    for (const ParameterField& p : parameters_)
        if (p.Name().compare(name, Qt::CaseInsensitive) == 0) return p;
    throw Error(QStringLiteral("The report %1 has no parameter field named \"%2\".").arg(name_, name));
}

QStringList Report::SubreportNames() const {
    QStringList out;
    for (const auto& s : subreports_)
        out << s->Name();
    return out;
}

std::shared_ptr<Report> Report::OpenSubreport(const QString& name) {
    for (const auto& s : subreports_)
        if (s->Name().compare(name, Qt::CaseInsensitive) == 0) return s;
    throw Error(QStringLiteral("Invalid subreport name: %1").arg(name));
}

bool Report::Landscape() const {
    return layout_->landscape;
}

QPageLayout Report::PageLayout() const {
    // The sheet as the pages are laid out on it. A sheet wider than tall (a half-page slip given as 8.5 by 5.5 inches)
    // is its paper turned: the paper size is named upright and the orientation says how it lies, or the printer
    // would take it upright and cut the right side off.
    QSizeF sheet = layout_->Paper();
    const bool wide = sheet.width() > sheet.height();
    if (wide) sheet.transpose();
    const QPageSize size(sheet, QPageSize::Point, QString(), QPageSize::FuzzyOrientationMatch);
    return QPageLayout(size, wide ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Point);
}

void Report::Refresh() {
    pages_.reset();
}

QStringList Report::Misfits() {
    const Pages& pages = Laid();
    QStringList out = pages.misfits;
    Metrics& metrics = SharedMetrics();
    const QRectF paper(QPointF(0, 0), pages.paper);
    constexpr double slack = 0.5; // a text measured alone and shaped on its line differ by a fraction of a point
    for (size_t i = 0; i < pages.pages.size(); ++i)
        for (const PageItem& item : pages.pages[i].items) {
            const QRectF r = item.rect.normalized();
            const QString what = item.kind == PageItem::Kind::Text ? QStringLiteral("\"%1\"").arg(item.text.left(80))
                                 : item.kind == PageItem::Kind::Image ? item.text
                                 : item.kind == PageItem::Kind::Box ? QStringLiteral("a box")
                                                                     : QStringLiteral("a line");
            if (r.left() < -slack || r.top() < -slack || r.right() > paper.right() + slack ||
                r.bottom() > paper.bottom() + slack)
                out << QStringLiteral("page %1: %2 stands off the paper").arg(i + 1).arg(what);
            if (item.kind != PageItem::Kind::Text || !item.font || item.text.isEmpty()) continue;
            const double width = metrics.Width(*item.font, item.text);
            if (width > r.width() + slack)
                out << QStringLiteral("page %1: %2 is %3 pt wide in a box of %4 pt")
                           .arg(i + 1)
                           .arg(what)
                           .arg(width, 0, 'f', 1)
                           .arg(r.width(), 0, 'f', 1);
        }
    // A rule drawn through the middle of a text (a signature line over the name it is for).
    for (size_t i = 0; i < pages.pages.size(); ++i) {
        const auto& items = pages.pages[i].items;
        for (const PageItem& line : items) {
            if (line.kind != PageItem::Kind::Line || std::abs(line.rect.top() - line.rect.bottom()) > 0.01) continue;
            const double y = line.rect.top();
            const double x1 = std::min(line.rect.left(), line.rect.right()), x2 = std::max(line.rect.left(), line.rect.right());
            for (const PageItem& t : items) {
                if (t.kind != PageItem::Kind::Text || t.text.trimmed().isEmpty() || !t.font) continue;
                if (y <= t.rect.top() + t.rect.height() / 4 || y >= t.rect.bottom() - t.rect.height() / 4) continue;
                const double width = metrics.Width(*t.font, t.text);
                const double left = t.align & Qt::AlignRight    ? t.rect.right() - width
                                    : t.align & Qt::AlignHCenter ? t.rect.center().x() - width / 2
                                                                 : t.rect.left();
                if (left < x2 && left + width > x1)
                    out << QStringLiteral("page %1: a line crosses \"%2\"").arg(i + 1).arg(t.text.left(80));
            }
        }
    }
    return out;
}

const Pages& Report::Laid() {
    if (pages_) return *pages_;
    auto pages = std::make_unique<Pages>();
    const Layout& l = *layout_;
    pages->paper = l.Paper();
    pages->landscape = l.landscape;
    Metrics& metrics = SharedMetrics();
    metrics.misfits = &pages->misfits;
    struct Release {
        Metrics& m;
        ~Release() { m.misfits = nullptr; }
    } release{metrics};
    Run run(*this, nullptr, metrics);
    run.page = 1;
    run.pageCount = 1;
    // The furniture's height, measured on the first page (its texts may change, its height does not).
    std::unique_ptr<Paginator> paginator;
    double headerHeight = 0, footerHeight = 0;
    bool measured = false;
    run.sink = [&](Block&& b) {
        if (!measured) {
            headerHeight = run.Furniture(l.pageHeader, run.row, run.row).height;
            run.page = 2;
            const double laterHeaderHeight = run.Furniture(l.pageHeader, run.row, run.row).height;
            run.page = 1;
            footerHeight = run.Furniture(l.pageFooter, run.row, run.row).height;
            paginator = std::make_unique<Paginator>(l, *pages, headerHeight, laterHeaderHeight, footerHeight);
            paginator->captionsInSheet = run.HasCaptions(l.pageHeader);
            // A cell per column of each row, and a few for the headings and totals.
            pages->cells.reserve(static_cast<size_t>(run.RowCount()) * (l.columns.size() + 1) + 64);
            for (const Column& c : l.columns)
                paginator->captions.push_back(c.caption.Render(run));
            measured = true;
        }
        paginator->Accept(std::move(b));
    };
    run.Execute(true);
    paginator->Finish();
    const int count = static_cast<int>(pages->pages.size());
    run.pageCount = count;
    const QSizeF paper = l.Paper();
    for (int i = 0; i < count; ++i) {
        const auto& info = paginator->info[i];
        run.page = i + 1;
        const qsizetype last = info.lastRow >= 0 ? info.lastRow : -1;
        auto place = [&](Block&& b, double y) {
            for (PageItem& item : b.items) {
                item.rect.translate(l.margins.left(), y);
                pages->pages[i].items.push_back(std::move(item));
            }
        };
        if (!l.pageHeader.empty()) place(run.Furniture(l.pageHeader, info.firstRow, last), std::max(info.headerY, l.margins.top()));
        if (!l.pageFooter.empty())
            place(run.Furniture(l.pageFooter, last, last), paper.height() - l.margins.bottom() - footerHeight);
    }
    pages_ = std::move(pages);
    return *pages_;
}

int Report::PageCount() {
    return static_cast<int>(Laid().pages.size());
}

QStringList Report::PrintedLines() {
    return Laid().Text(false);
}

QStringList Report::PageText() {
    return Laid().Text(true);
}

const std::vector<OutlineEntry>& Report::GroupOutline() {
    return Laid().outline;
}

} // namespace report
