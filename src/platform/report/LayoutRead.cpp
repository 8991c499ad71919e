/*
 * Turns a layout's JSON into a Layout whose lengths are all in points. ReadLayout drives it: it
 * sets the unit first, then reads paper, margins, font, data sources and columns, and last the
 * bands and groups, as each step leans on the ones before. Reader carries the unit, the base font,
 * the folder and the layout's name through all of this; its ReadBand hands each part to ReadPart,
 * which parses texts and expressions and checks placed objects against the printable area. A fault
 * it finds itself ends the reading through Fail, with a message that names the layout.
 */
#include "platform/report/Error.h"
#include "platform/report/Layout.h"
#include "platform/text/Text.h"
#include "platform/text/ZoneFree.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

namespace report {

namespace {

// The state shared while one layout is read. ReadLayout fills it step by step and the methods only
// read it, so a length read before `unit` is set, or a band read before `font` is set, would
// silently take the defaults.
struct Reader {
    QString name;
    QString folder;
    double unit = 72.0 / 25.4; // points per unit of the layout's bare numbers (millimetres by default)
    // What a part's font starts from; ReadLayout sets it once the layout's own font is known,
    // which must be before the first ReadBand.
    QFont font;

    // Never returns, so callers may use what they have just checked without a branch of their own
    // for the failed case.
    [[noreturn]] void Fail(const QString& what) const {
        throw Error(QStringLiteral("The report layout %1 cannot be read: %2").arg(name, what));
    }

    // A bare number, or a text without a suffix, counts in the layout's unit; a text with a suffix
    // has its own: "1in" is 72 points, "10mm" about 28.35, "1440tw" 72. A value that is neither
    // number nor text, a missing one included, gives `fallback`, which is already in points and is
    // not scaled. A text that does not match ends the reading; suffixes are matched in lower case
    // only.
    double Length(const QJsonValue& v, double fallback = 0) const {
        if (v.isDouble()) return v.toDouble() * unit;
        if (!v.isString()) return fallback;
        static const QRegularExpression re(QStringLiteral(R"(^\s*(-?[0-9.]+)\s*(mm|cm|in|pt|tw|twips)?\s*$)"));
        const auto m = re.match(v.toString());
        if (!m.hasMatch()) Fail(QStringLiteral("\"%1\" is no length").arg(v.toString()));
        const double n = m.captured(1).toDouble();
        const QString u = m.captured(2);
        if (u == QLatin1String("mm")) return n * 72.0 / 25.4;
        if (u == QLatin1String("cm")) return n * 72.0 / 2.54;
        if (u == QLatin1String("in")) return n * 72.0;
        if (u == QLatin1String("pt")) return n;
        if (u.startsWith(QLatin1String("tw"))) return n / 20.0;
        return n * unit;
    }

    // Paper is paper: a fixed field, line, box or picture that leaves the printable area is refused, naming it.
    void CheckInside(const Layout& l, const QRectF& r, const QString& what) const {
        const QSizeF paper = l.Paper();
        const double width = l.BodyWidth();
        const double height = paper.height() - l.margins.top() - l.margins.bottom();
        // A line may be drawn from right to left or upwards, which gives its rectangle a negative
        // width or height; taking the larger and smaller of the two sides makes the check hold for
        // both directions.
        const double right = std::max(r.left(), r.right()) - width;
        const double bottom = std::max(r.top(), r.bottom()) - height;
        if (right > kTolerance)
            Fail(QStringLiteral("%1 ends %2 mm beyond the right margin").arg(what, Millimetres(right)));
        if (std::min(r.left(), r.right()) < -kTolerance)
            Fail(QStringLiteral("%1 starts %2 mm left of the left margin").arg(what, Millimetres(-std::min(r.left(), r.right()))));
        if (bottom > kTolerance)
            Fail(QStringLiteral("%1 ends %2 mm below the bottom margin").arg(what, Millimetres(bottom)));
    }
    static constexpr double kTolerance = 0.5; // points: a rounding of twips or millimetres, not a fault
    static QString Millimetres(double points) { return QString::number(points * 25.4 / 72.0, 'f', 1); }

    // A statement that begins with tables several layouts share (the unit's stays): each a SELECT kept in the
    // layouts' folder "shared" under the table's name, so that every report counts them alike. Its comment lines
    // stay in the file: the statement sent is the SELECT alone. A table named with values ({"name": "UnitStays",
    // "Since": "CONVERT(datetime, @DateFrom)"}) reads each value where its text names @Since, in the layout's terms.
    QString WithShared(const QJsonValue& with, const QString& sql, Layout& l) const {
        // "with" may be one table or a list of them; a single one is wrapped so that both go the
        // same way. Without it the statement stays as written.
        const QJsonArray tables = with.isArray() ? with.toArray() : with.isUndefined() ? QJsonArray() : QJsonArray{with};
        if (tables.isEmpty()) return sql;
        QStringList defined;
        const QDir dir(QDir(folder).filePath(QStringLiteral("shared")));
        for (const QJsonValue& named : tables) {
            // For a table named by a plain text this object is empty, so no values are put into
            // its SELECT.
            const QJsonObject values = named.toObject();
            const QString table = named.isString() ? named.toString() : values.value(QLatin1String("name")).toString();
            const QString file = table + QStringLiteral(".sql");
            QString path;
            // The folder is searched by hand, without regard to case, so a layout finds its table
            // also on a file system that tells upper from lower case. No match leaves `path`
            // empty, which is refused below.
            for (const QString& e : dir.entryList(QDir::Files))
                if (e.compare(file, Qt::CaseInsensitive) == 0) path = dir.filePath(e);
            QFile f(path);
            if (path.isEmpty() || !f.open(QIODevice::ReadOnly))
                Fail(QStringLiteral("the shared table \"%1\" has no file shared/%2").arg(table, file));
            QStringList lines;
            // Only lines that begin with -- are dropped. A -- behind code stays, and the line
            // breaks stay with it, so it still ends at its own line.
            for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n'))
                if (!line.trimmed().startsWith(QLatin1String("--"))) lines << line;
            QString select = lines.join(u'\n').trimmed();
            // The SELECT goes inside brackets, where a closing semicolon would break the
            // statement.
            if (select.endsWith(u';')) select.chop(1);
            // Each value replaces its @name as text. The word boundary keeps @Since from matching
            // the start of @SinceDay, and the brackets around the value keep it one operand
            // whatever stands beside it: with Since as "@From - 1", "x > @Since" becomes "x >
            // (@From - 1)".
            for (auto it = values.begin(); it != values.end(); ++it)
                if (it.key() != QLatin1String("name"))
                    select.replace(QRegularExpression(QStringLiteral("@%1\\b").arg(QRegularExpression::escape(it.key())),
                                                      QRegularExpression::CaseInsensitiveOption),
                                   QStringLiteral("(%1)").arg(it.value().toString()));
            // The closing bracket has a line to itself, so a -- comment at the end of the last
            // line cannot swallow it. Both texts go in with one call of arg(), so a %1 inside the
            // SELECT is left alone.
            defined << QStringLiteral("%1 AS (\n%2\n)").arg(table, select);
            // Several statements may begin with the same table; its file is listed once.
            if (!l.sharedFiles.contains(path)) l.sharedFiles << path;
        }
        // The statement's own common tables follow the shared ones and may read them.
        static const QRegularExpression opening(QStringLiteral(R"(^\s*WITH\s)"), QRegularExpression::CaseInsensitiveOption);
        // A statement may hold only one WITH, so the statement's own is cut off and its tables are
        // joined by a comma: "WITH a AS (...) SELECT" becomes "WITH Shared AS (...), a AS (...)
        // SELECT". Without one, the statement follows on a new line.
        const auto m = opening.match(sql);
        return QStringLiteral("WITH ") + defined.join(QStringLiteral(",\n")) +
               (m.hasMatch() ? QStringLiteral(",\n") + sql.mid(m.capturedEnd()) : u'\n' + sql);
    }

    // Lets a layout write one text or a list of them. A text is no array, so the loop adds nothing
    // to it; a missing value gives an empty list.
    static QStringList Strings(const QJsonValue& v) {
        QStringList out;
        if (v.isString()) out << v.toString();
        for (const QJsonValue& e : v.toArray())
            out << e.toString();
        return out;
    }

    // Null means the layout did not give the expression; the cross-tab and the chart rely on this
    // to refuse missing ones. A JSON true or false is parsed as the word, so "suppress": true
    // works like "suppress": "true".
    ExpressionPtr Expr(const QJsonValue& v) const {
        if (v.isUndefined() || v.isNull()) return nullptr;
        if (v.isBool()) return Expression::Parse(v.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
        return Expression::Parse(v.toString());
    }

    // A missing or empty value gives `fallback`; an unknown word is refused rather than ignored.
    int Align(const QJsonValue& v, int fallback) const {
        const QString a = v.toString().toLower();
        if (a == QLatin1String("right")) return Qt::AlignRight;
        if (a == QLatin1String("center") || a == QLatin1String("centre")) return Qt::AlignHCenter;
        if (a == QLatin1String("left")) return Qt::AlignLeft;
        if (!a.isEmpty()) Fail(QStringLiteral("\"%1\" is no alignment").arg(a));
        return fallback;
    }

    // Only the keys that are present change the base, so a field inherits from its part and a part
    // from the layout. The short "bold" beside "font" is read last and wins over the "bold" inside
    // it.
    QFont Font(const QJsonObject& o, const QFont& base) const {
        QFont f = base;
        const QJsonObject wanted = o.value(QLatin1String("font")).toObject();
        if (wanted.contains(QLatin1String("family"))) f.setFamily(wanted.value(QLatin1String("family")).toString());
        if (wanted.contains(QLatin1String("size"))) f.setPointSizeF(wanted.value(QLatin1String("size")).toDouble());
        if (wanted.contains(QLatin1String("bold"))) f.setBold(wanted.value(QLatin1String("bold")).toBool());
        if (wanted.contains(QLatin1String("italic"))) f.setItalic(wanted.value(QLatin1String("italic")).toBool());
        if (wanted.contains(QLatin1String("underline")))
            f.setUnderline(wanted.value(QLatin1String("underline")).toBool());
        if (o.contains(QLatin1String("bold"))) f.setBold(o.value(QLatin1String("bold")).toBool());
        return f;
    }

    QRectF Rect(const QJsonObject& o) const {
        return {Length(o.value(QLatin1String("x"))), Length(o.value(QLatin1String("y"))),
                Length(o.value(QLatin1String("width"))), Length(o.value(QLatin1String("height")))};
    }

    // Needs the columns, paper and margins of `l` to be final: cells are matched to the columns,
    // and fields, lines, boxes and pictures are checked against the body.
    void ReadPart(const QJsonObject& o, const Layout& l, BandPart& p) const {
        p.suppress = Expr(o.value(QLatin1String("suppress")));
        p.font = Font(o, font);
        p.align = Align(o.value(QLatin1String("align")), Qt::AlignLeft);
        for (const QString& t : Strings(o.value(QLatin1String("text"))))
            p.text.push_back(Template::Parse(t));
        p.label = Template::Parse(o.value(QLatin1String("label")).toString());
        const QJsonValue cells = o.value(QLatin1String("cells"));
        // One slot for each column, even when fewer cells are given; a slot left empty stays
        // nullopt. Without "cells" the list itself stays empty.
        if (cells.isArray() || cells.isObject()) p.cells.resize(l.columns.size());
        if (cells.isArray()) {
            const QJsonArray a = cells.toArray();
            if (a.size() > static_cast<qsizetype>(l.columns.size())) Fail(QStringLiteral("more cells than columns"));
            // Cells in a list go by position, and a null skips its column: ["a", null, "c"] fills
            // the first and third.
            for (qsizetype i = 0; i < a.size(); ++i)
                if (!a[i].isNull()) p.cells[i] = Template::Parse(a[i].toString());
        } else if (cells.isObject()) {
            // Cells in an object go by the column's field, without regard to case. If two columns
            // have the same field, the first one gets the cell.
            const QJsonObject m = cells.toObject();
            for (auto it = m.begin(); it != m.end(); ++it) {
                size_t i = 0;
                while (i < l.columns.size() && l.columns[i].field.compare(it.key(), Qt::CaseInsensitive) != 0)
                    ++i;
                if (i == l.columns.size()) Fail(QStringLiteral("no column named \"%1\"").arg(it.key()));
                p.cells[i] = Template::Parse(it.value().toString());
            }
        }
        p.captions = o.value(QLatin1String("captions")).toBool();
        if (o.contains(QLatin1String("record"))) {
            const QJsonObject r = o.value(QLatin1String("record")).toObject();
            RecordSection s;
            // Zero or a negative number would leave no column to print in, so at least one is
            // kept.
            s.columns = std::max(1, r.value(QLatin1String("columns")).toInt(1));
            s.labelWidth = Length(r.value(QLatin1String("labelWidth")), 90);
            // Each item is a pair of label and value; a missing half gives an empty template.
            for (const QJsonValue& item : r.value(QLatin1String("items")).toArray()) {
                const QJsonArray pair = item.toArray();
                s.items.emplace_back(Template::Parse(pair.at(0).toString()), Template::Parse(pair.at(1).toString()));
            }
            p.record = std::move(s);
        }
        p.height = Length(o.value(QLatin1String("height")));
        for (const QJsonValue& v : o.value(QLatin1String("fields")).toArray()) {
            const QJsonObject f = v.toObject();
            Field field;
            field.rect = Rect(f);
            field.text = Template::Parse(f.value(QLatin1String("text")).toString());
            // The part's font is the base here, so `p.font` has to be set before the fields are
            // read.
            field.font = Font(f, p.font);
            field.align = Align(f.value(QLatin1String("align")), Qt::AlignLeft);
            field.suppress = Expr(f.value(QLatin1String("suppress")));
            field.grow = f.value(QLatin1String("grow")).toBool();
            // A field without a height gets one line of its font. This comes before the check, so
            // that a field at the very bottom is measured with the height it will have.
            if (field.rect.height() <= 0) field.rect.setHeight(QFontMetricsHeight(field.font));
            CheckInside(l, field.rect, QStringLiteral("the field \"%1\"").arg(f.value(QLatin1String("text")).toString()));
            p.fields.push_back(std::move(field));
        }
        for (const QJsonValue& v : o.value(QLatin1String("lines")).toArray()) {
            const QJsonObject s = v.toObject();
            p.shapes.push_back({false,
                                QRectF(QPointF(Length(s.value(QLatin1String("x1"))), Length(s.value(QLatin1String("y1")))),
                                       QPointF(Length(s.value(QLatin1String("x2"))), Length(s.value(QLatin1String("y2"))))),
                                s.value(QLatin1String("pen")).toDouble(0.5)});
            CheckInside(l, p.shapes.back().rect, QStringLiteral("a line"));
        }
        for (const QJsonValue& v : o.value(QLatin1String("boxes")).toArray()) {
            const QJsonObject s = v.toObject();
            p.shapes.push_back({true, Rect(s), s.value(QLatin1String("pen")).toDouble(0.5)});
            CheckInside(l, p.shapes.back().rect, QStringLiteral("a box"));
        }
        for (const QJsonValue& v : o.value(QLatin1String("images")).toArray()) {
            const QJsonObject s = v.toObject();
            Picture pic;
            pic.rect = Rect(s);
            pic.file = s.value(QLatin1String("file")).toString();
            CheckInside(l, pic.rect, QStringLiteral("the picture %1").arg(pic.file));
            // The image is loaded while the layout is read, so a missing picture is refused here
            // and not in the middle of a print. Copies of the part share the one image.
            auto image = std::make_shared<QImage>(QDir(folder).filePath(pic.file));
            if (image->isNull()) Fail(QStringLiteral("the picture %1 cannot be read").arg(pic.file));
            pic.image = std::move(image);
            p.pictures.push_back(std::move(pic));
        }
        if (o.contains(QLatin1String("subreport"))) {
            const QJsonValue s = o.value(QLatin1String("subreport"));
            SubreportLink link;
            link.name = s.isString() ? s.toString() : s.toObject().value(QLatin1String("name")).toString();
            // A subreport given by name alone is a text, whose object is empty, so it gets no
            // links.
            const QJsonObject m = s.toObject().value(QLatin1String("link")).toObject();
            // The parameter names are lower-cased here, so what looks them up has to use lower
            // case too.
            for (auto it = m.begin(); it != m.end(); ++it)
                link.link.emplace_back(it.key().toLower(), Expression::Parse(it.value().toString()));
            p.subreport = std::move(link);
        }
        if (o.contains(QLatin1String("crosstab"))) {
            const QJsonObject c = o.value(QLatin1String("crosstab")).toObject();
            CrossTab x;
            x.source = c.value(QLatin1String("source")).toString();
            x.rows = Expr(c.value(QLatin1String("rows")));
            x.columns = Expr(c.value(QLatin1String("columns")));
            x.value = Expr(c.value(QLatin1String("value")));
            if (!x.rows || !x.columns || !x.value) Fail(QStringLiteral("a cross-tab needs rows, columns and value"));
            // The default comes from the struct itself ("max"), so it is kept in one place; the
            // chart's type below does the same.
            x.function = c.value(QLatin1String("function")).toString(x.function).toLower();
            x.columnFormat = c.value(QLatin1String("columnFormat")).toString();
            x.valueFormat = c.value(QLatin1String("format")).toString();
            x.corner = Template::Parse(c.value(QLatin1String("corner")).toString());
            // Without a width the row names take three tenths of the body: about 157 points of the
            // 523.28 on upright A4 with margins of 36.
            x.rowWidth = Length(c.value(QLatin1String("rowWidth")), l.BodyWidth() * 0.3);
            x.totals = c.value(QLatin1String("totals")).toBool();
            const QString fit = c.value(QLatin1String("fit")).toString(QStringLiteral("shrink")).toLower();
            if (fit != QLatin1String("shrink") && fit != QLatin1String("continue"))
                Fail(QStringLiteral("a cross-tab fits by \"shrink\" or \"continue\", not \"%1\"").arg(fit));
            x.continuePages = fit == QLatin1String("continue");
            p.crosstab = std::move(x);
        }
        if (o.contains(QLatin1String("chart"))) {
            const QJsonObject c = o.value(QLatin1String("chart")).toObject();
            Chart x;
            x.type = c.value(QLatin1String("type")).toString(x.type).toLower();
            if (x.type != QLatin1String("line") && x.type != QLatin1String("bar"))
                Fail(QStringLiteral("a chart is \"line\" or \"bar\""));
            x.source = c.value(QLatin1String("source")).toString();
            x.category = Expr(c.value(QLatin1String("category")));
            x.series = Expr(c.value(QLatin1String("series")));
            x.value = Expr(c.value(QLatin1String("value")));
            // The series may be missing and then stays null; the category and the value may not.
            if (!x.category || !x.value) Fail(QStringLiteral("a chart needs a category and a value"));
            x.categoryFormat = c.value(QLatin1String("categoryFormat")).toString();
            x.title = Template::Parse(c.value(QLatin1String("title")).toString());
            x.height = Length(c.value(QLatin1String("height")), 200);
            p.chart = std::move(x);
        }
        p.newPageBefore = o.value(QLatin1String("newPageBefore")).toBool();
        p.newPageAfter = o.value(QLatin1String("newPageAfter")).toBool();
        p.spaceBefore = Length(o.value(QLatin1String("spaceBefore")));
        p.spaceAfter = Length(o.value(QLatin1String("spaceAfter")));
    }

    // Reckoned from the point size alone, so no device is needed: 9 points give 10.8.
    static double QFontMetricsHeight(const QFont& f) { return f.pointSizeF() * 1.2; }

    // A band may be one text, one object or a list that mixes them; missing or null gives an empty
    // band. `bold` and `centred` apply to plain texts only, as an object states its own font and
    // alignment.
    Band ReadBand(const QJsonValue& v, const Layout& l, bool bold = false, bool centred = false) const {
        Band band;
        auto one = [&](const QJsonValue& e) {
            BandPart p;
            if (e.isString()) {
                // A plain text is dressed up as an object, so that both forms go through ReadPart
                // and get the same defaults.
                QJsonObject o{{QStringLiteral("text"), e}};
                if (bold) o.insert(QStringLiteral("bold"), true);
                if (centred) o.insert(QStringLiteral("align"), QStringLiteral("center"));
                ReadPart(o, l, p);
            } else {
                ReadPart(e.toObject(), l, p);
            }
            band.push_back(std::move(p));
        };
        if (v.isArray())
            for (const QJsonValue& e : v.toArray())
                one(e);
        else if (!v.isUndefined() && !v.isNull())
            one(v);
        return band;
    }
};

// Sizes are upright and in points; no name means A4. An unknown name gives an invalid size, which
// the caller sees as empty and refuses.
QSizeF PaperSize(const QString& size) {
    const QString s = size.toLower();
    if (s == QLatin1String("letter")) return {612, 792};
    if (s == QLatin1String("legal")) return {612, 1008};
    if (s == QLatin1String("a5")) return {419.53, 595.28};
    if (s.isEmpty() || s == QLatin1String("a4")) return {595.28, 841.89};
    return {};
}

} // namespace

// Columns, data sources and groups are appended, so `l` should come in fresh, while `parameters`
// is replaced. When an error is thrown, `l` is left half filled.
void ReadLayout(const QJsonObject& o, Layout& l, QStringList& parameters, const QString& name, const QString& folder) {
    Reader r;
    r.name = name;
    r.folder = folder;
    // Must come before the first length. Millimetres are the Reader's default and need no branch;
    // with twips a bare 1440 becomes 72 points.
    const QString unit = o.value(QLatin1String("unit")).toString(QStringLiteral("mm")).toLower();
    if (unit == QLatin1String("twips"))
        r.unit = 1.0 / 20;
    else if (unit == QLatin1String("pt"))
        r.unit = 1;
    else if (unit != QLatin1String("mm"))
        r.Fail(QStringLiteral("the unit is \"mm\", \"twips\" or \"pt\""));

    parameters = Reader::Strings(o.value(QLatin1String("parameters")));
    // Lower-cased because a Scope is asked for names in lower case.
    l.hospitalNameField = o.value(QLatin1String("hospitalName")).toString(l.hospitalNameField).toLower();
    l.hospitalAddressField = o.value(QLatin1String("hospitalAddress")).toString(l.hospitalAddressField).toLower();

    const QJsonObject paper = o.value(QLatin1String("paper")).toObject();
    const QJsonValue size = paper.value(QLatin1String("size"));
    if (size.isObject())
        l.paper = {r.Length(size.toObject().value(QLatin1String("width"))),
                   r.Length(size.toObject().value(QLatin1String("height")))};
    else
        l.paper = PaperSize(size.toString());
    if (l.paper.isEmpty()) r.Fail(QStringLiteral("the paper \"%1\" is not known").arg(size.toString()));
    // An orientation inside "paper" wins over one beside it. `l.paper` keeps the size as given;
    // Paper() and BodyWidth() do the turning, so it must not be turned here as well.
    const QString orientation =
        paper.value(QLatin1String("orientation")).toString(o.value(QLatin1String("orientation")).toString()).toLower();
    l.landscape = orientation == QLatin1String("landscape");
    const QJsonValue margins = paper.value(QLatin1String("margins"));
    if (margins.isArray()) {
        const QJsonArray m = margins.toArray();
        // The list runs top, right, bottom, left, whereas QMarginsF takes left, top, right,
        // bottom. An entry missing from the list counts as 0.
        l.margins = QMarginsF(r.Length(m.at(3)), r.Length(m.at(0)), r.Length(m.at(1)), r.Length(m.at(2)));
    } else if (!margins.isUndefined()) {
        const double m = r.Length(margins);
        l.margins = QMarginsF(m, m, m, m);
    }

    l.font = QFont(QStringLiteral("Arial"));
    l.font.setPointSizeF(9);
    // Both get the same font: the layout's for measuring and for the parts made below, the
    // Reader's as the base of every part it reads.
    r.font = l.font = r.Font(o, l.font);

    const QJsonValue data = o.value(QLatin1String("data"));
    // A source is called by its "name", else by its "table", else by the fallback. The statement
    // may be a list of lines, joined here by line breaks.
    auto source = [&](const QJsonObject& d, const QString& fallback) {
        const QString sql = Reader::Strings(d.value(QLatin1String("sql"))).join(u'\n');
        l.data.push_back({d.value(QLatin1String("name")).toString(d.value(QLatin1String("table")).toString(fallback)),
                          r.WithShared(d.value(QLatin1String("with")), sql, l)});
    };
    if (data.isObject()) source(data.toObject(), QStringLiteral("data"));
    // Unnamed sources in a list are numbered by their place: the second is "data2", even if the
    // first has a name. A single object is "data" and skips this loop.
    for (const QJsonValue& d : data.toArray())
        source(d.toObject(), QStringLiteral("data%1").arg(l.data.size() + 1));

    // Columns share the body's width: a number is a percentage, a text a length; the rest is shared out.
    const double body = l.BodyWidth();
    // `fixed` adds up the given widths and `shared` counts the columns without one. With a body of
    // 523.28, a width of 20 takes 104.66 and "30mm" takes 85.04, so two columns without a width
    // get 166.79 each.
    double fixed = 0;
    int shared = 0;
    QStringList captionTexts;
    for (const QJsonValue& v : o.value(QLatin1String("columns")).toArray()) {
        const QJsonObject c = v.toObject();
        Column col;
        col.field = c.value(QLatin1String("field")).toString();
        col.format = c.value(QLatin1String("format")).toString();
        col.caption = Template::Parse(c.value(QLatin1String("caption")).toString(col.field));
        captionTexts << c.value(QLatin1String("caption")).toString(col.field);
        // Without a text of its own a column prints its field in its format: field Admitted with
        // format date gives "{[Admitted]:date}". A column with neither prints nothing.
        const QString cell = c.value(QLatin1String("text")).toString(
            col.field.isEmpty() ? QString()
                                : QStringLiteral("{[%1]%2}").arg(col.field, col.format.isEmpty() ? QString()
                                                                                                 : u':' + col.format));
        col.cell = Template::Parse(cell);
        // Money and pictures with # or 0 are taken for figures and stand on the right unless the
        // column says otherwise.
        const bool numeric = col.format.compare(QLatin1String("money"), Qt::CaseInsensitive) == 0 ||
                             col.format.contains(u'#') || col.format.contains(u'0');
        col.align = r.Align(c.value(QLatin1String("align")), numeric ? Qt::AlignRight : Qt::AlignLeft);
        const QJsonValue w = c.value(QLatin1String("width"));
        col.width = w.isDouble() ? body * w.toDouble() / 100 : r.Length(w);
        if (col.width > 0)
            fixed += col.width;
        else
            ++shared;
        l.columns.push_back(std::move(col));
    }
    double x = 0;
    for (Column& c : l.columns) {
        // `shared` cannot be zero here, as a column without a positive width was counted above.
        // When the fixed widths already fill the body, the rest get 0 and not a negative width.
        if (c.width <= 0) c.width = std::max(0.0, body - fixed) / shared;
        c.x = x;
        x += c.width;
    }
    // A date or time printed in a column stands on one line: a column narrower than its widest date is refused.
    {
        // Text is measured at 1200 dots per inch so that rounding to whole dots hardly counts;
        // times 72 / 1200 brings it back to points. A word 600 dots wide is 36 points and needs 40
        // with the 4 points added.
        QImage device(1, 1, QImage::Format_RGB32);
        device.setDotsPerMeterX(qRound(1200 / 0.0254));
        device.setDotsPerMeterY(qRound(1200 / 0.0254));
        const QFontMetricsF metrics(l.font, &device);
        // Month, day, hour, minute and second all have two digits here, so a picture that drops
        // leading zeros is measured at its full length.
        const QDateTime widest = text::ZoneFree(QDate(2026, 12, 28), QTime(10, 58, 58));
        // The captions made below are printed in bold, so their words are measured in bold.
        QFont bold = l.font;
        bold.setBold(true);
        const QFontMetricsF boldMetrics(bold, &device);
        for (size_t i = 0; i < l.columns.size(); ++i) {
            // A caption wraps between its words, never inside one.
            for (const QString& word : captionTexts[i].split(u' ', Qt::SkipEmptyParts)) {
                // What an expression prints is not known yet, and it may hold spaces itself, so
                // measuring stops at the first brace.
                if (word.contains(u'{')) break;
                const double need = boldMetrics.horizontalAdvance(word) * 72.0 / 1200 + 4;
                if (need > l.columns[i].width + 0.01)
                    r.Fail(QStringLiteral("the column \"%1\" is %2 mm wide; its caption's word \"%3\" needs %4 mm")
                               .arg(l.columns[i].field, Reader::Millimetres(l.columns[i].width), word,
                                    Reader::Millimetres(need)));
            }
        }
        for (const Column& c : l.columns) {
            const QString f = c.format.toLower();
            // A column counts as dated by one of the four names or by a picture with "yy" or "hh"
            // in it; others are not measured.
            const bool dated = f == QLatin1String("date") || f == QLatin1String("datetime") ||
                               f == QLatin1String("time") || f == QLatin1String("shorttime") ||
                               f.contains(QLatin1String("yy")) || f.contains(QLatin1String("hh"));
            if (!dated) continue;
            const double need = metrics.horizontalAdvance(FormatValue(widest, c.format)) * 72.0 / 1200 + 4;
            if (need > c.width + 0.01)
                r.Fail(QStringLiteral("the column \"%1\" is %2 mm wide; its dates need %3 mm on one line")
                           .arg(c.field, Reader::Millimetres(c.width), Reader::Millimetres(need)));
        }
    }
    if (x - body > Reader::kTolerance)
        r.Fail(QStringLiteral("its columns are %1 mm wide, %2 mm more than the %3 mm between the margins")
                   .arg(Reader::Millimetres(x), Reader::Millimetres(x - body), Reader::Millimetres(body)));

    // The short forms: title and header lines open the report, footer lines close it, and a list of columns
    // prints its captions on every page and its cells as the detail.
    Band header = r.ReadBand(o.value(QLatin1String("title")), l, true, true);
    for (BandPart& p : r.ReadBand(o.value(QLatin1String("header")), l, false, true))
        header.push_back(std::move(p));
    for (BandPart& p : r.ReadBand(o.value(QLatin1String("reportHeader")), l))
        header.push_back(std::move(p));
    l.reportHeader = std::move(header);
    l.pageHeader = r.ReadBand(o.value(QLatin1String("pageHeader")), l);
    // The test is for the key, not for its content: "pageHeader": null or an empty list gives
    // pages without captions.
    if (!o.contains(QLatin1String("pageHeader")) && !l.columns.empty()) {
        BandPart captions;
        captions.captions = true;
        captions.font = l.font;
        captions.font.setBold(true);
        l.pageHeader.push_back(std::move(captions));
    }
    l.detail = r.ReadBand(o.value(QLatin1String("detail")), l);
    // As with the page header, an empty "detail" prints no rows; only a missing one is made from
    // the columns, with one cell for each in their order.
    if (!o.contains(QLatin1String("detail")) && !l.columns.empty()) {
        BandPart row;
        row.font = l.font;
        for (const Column& c : l.columns)
            row.cells.emplace_back(c.cell);
        l.detail.push_back(std::move(row));
    }
    l.pageFooter = r.ReadBand(o.value(QLatin1String("pageFooter")), l);
    l.summary = r.ReadBand(o.value(QLatin1String("summary")), l, true);
    // The footer lines come after the reportFooter, so they close the report.
    Band footer = r.ReadBand(o.value(QLatin1String("reportFooter")), l);
    for (BandPart& p : r.ReadBand(o.value(QLatin1String("footer")), l))
        footer.push_back(std::move(p));
    l.reportFooter = std::move(footer);

    for (const QJsonValue& v : o.value(QLatin1String("groups")).toArray()) {
        const QJsonObject g = v.toObject();
        Group group;
        // A group given by its field Ward gets the expression "[Ward]", the name "ward" and,
        // without a header of its own, the header "{[Ward]}".
        const QString by = g.value(QLatin1String("by")).toString(
            QStringLiteral("[%1]").arg(g.value(QLatin1String("field")).toString()));
        group.by = Expression::Parse(by);
        group.name = g.value(QLatin1String("name")).toString(g.value(QLatin1String("field")).toString()).toLower();
        const QJsonValue h = g.value(QLatin1String("header"));
        // Only a missing header gets the default; a null one prints none.
        group.header = r.ReadBand(h.isUndefined() ? QJsonValue(QStringLiteral("{%1}").arg(by)) : h, l, true);
        group.footer = r.ReadBand(g.value(QLatin1String("footer")), l, true);
        // The outline falls back on the header if that is a plain text, and otherwise on the
        // group's value, as a header made of objects or a list has no single text to show.
        group.outline = Template::Parse(
            g.value(QLatin1String("outline"))
                .toString(h.isString() ? h.toString() : QStringLiteral("{%1}").arg(by)));
        group.newPage = g.value(QLatin1String("newPage")).toBool();
        group.keepTogether = g.value(QLatin1String("keepTogether")).toBool();
        l.groups.push_back(std::move(group));
    }
}

} // namespace report
