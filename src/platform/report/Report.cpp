#include "platform/report/Report.h"
#include "platform/db/Connection.h"
#include "platform/text/Text.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <xlsxwriter.h>

namespace report {

struct Column {
    QString field;
    QString caption;
    QString format;
    Qt::Alignment align = Qt::AlignLeft;
    int width = 0; // percent of the page; 0 shares what is left
};

struct Total {
    QString column;
    QString function; // "sum" or "count"
};

struct Group {
    QString field;
    QString header;
    QString footer;
    std::vector<Total> totals;
};

struct Layout {
    QStringList title;
    QStringList header;
    QStringList footer;
    std::vector<Column> columns;
    std::vector<Group> groups;
    QString totalsLabel;
    std::vector<Total> totals;
    bool landscape = false;
    QString hospitalNameField = QStringLiteral("HospitalName");
    QString hospitalAddressField = QStringLiteral("HospitalAddress");
};

namespace {

QString& LayoutFolder() {
    static QString folder;
    return folder;
}

QString FindIn(const QDir& dir, const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return dir.filePath(name);
    if (dir.exists(name)) return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(e);
    return {};
}

QStringList Strings(const QJsonValue& v) {
    QStringList out;
    if (v.isString()) out << v.toString();
    for (const QJsonValue& e : v.toArray())
        out << e.toString();
    return out;
}

std::vector<Total> Totals(const QJsonValue& v) {
    std::vector<Total> out;
    for (const QJsonValue& e : v.toArray()) {
        const QJsonObject o = e.toObject();
        out.push_back({o.value(QLatin1String("column")).toString(),
                       o.value(QLatin1String("function")).toString(QStringLiteral("sum")).toLower()});
    }
    return out;
}

bool IsNumberFormat(const QString& format) {
    static const QRegularExpression picture(QStringLiteral(R"(^[#0,]*\.?[#0]*$)"));
    return format.contains(u'#') || (format.contains(u'0') && picture.match(format).hasMatch());
}

QString Formatted(const QVariant& value, const QString& format) {
    if (value.isNull()) return {};
    const QString f = format.toLower();
    if (f.isEmpty() || f == QLatin1String("text")) {
        if (value.typeId() == QMetaType::Double) return QString::number(value.toDouble(), 'g', 15);
        return value.toString();
    }
    if (f == QLatin1String("date") || f == QLatin1String("datetime") || f == QLatin1String("time") ||
        f == QLatin1String("shorttime")) {
        const auto d = value.typeId() == QMetaType::QDateTime ? std::optional<QDateTime>(value.toDateTime())
                                                              : text::ParseDateTime(value.toString());
        if (!d) return value.toString();
        if (f == QLatin1String("date")) return text::FormatDate(*d);
        if (f == QLatin1String("datetime")) return text::FormatDateTime(*d);
        if (f == QLatin1String("time")) return text::FormatTime(*d);
        return text::FormatShortTime(*d);
    }
    if (f == QLatin1String("money")) return text::FormatNumber(value.toString(), text::PostedAmountFormat);
    if (IsNumberFormat(format)) return text::FormatNumber(value.toString(), format);
    throw Error(QStringLiteral("Unknown format \"%1\" in the report layout.").arg(format));
}

bool IsNumeric(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

// The values a text of the layout can name: the current data row first, then the parameter fields, then the two
// hospital texts.
class Names {
public:
    Names(const Report& report, const std::vector<ParameterField>& parameters, const Layout& layout)
        : report_(report), parameters_(parameters), layout_(layout) {}
    const db::Recordset* row = nullptr;

    QVariant Value(const QString& name) const {
        if (row && row->HasField(name)) return row->Fields(name).Value();
        for (const ParameterField& p : parameters_)
            if (p.Name().compare(name, Qt::CaseInsensitive) == 0) return p.CurrentValue();
        if (name.compare(layout_.hospitalNameField, Qt::CaseInsensitive) == 0) return report_.HospitalName();
        if (name.compare(layout_.hospitalAddressField, Qt::CaseInsensitive) == 0) return report_.HospitalAddress();
        throw Error(QStringLiteral("The report %1 has no field named \"%2\".").arg(report_.Name(), name));
    }

    // "{Name}" and "{Name:format}" replaced by their values.
    QString Fill(const QString& text) const {
        static const QRegularExpression field(QStringLiteral(R"(\{([^{}:]+)(?::([^{}]*))?\})"));
        QString out;
        qsizetype last = 0;
        for (auto it = field.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            out += text.mid(last, m.capturedStart() - last);
            out += Formatted(Value(m.captured(1).trimmed()), m.captured(2).trimmed());
            last = m.capturedEnd();
        }
        return out + text.mid(last);
    }

private:
    const Report& report_;
    const std::vector<ParameterField>& parameters_;
    const Layout& layout_;
};

struct Accumulator {
    std::vector<double> sums;
    std::vector<qint64> counts;
    void Reset(size_t n) {
        sums.assign(n, 0);
        counts.assign(n, 0);
    }
};

} // namespace

void SetLayoutFolder(const QString& folder) {
    LayoutFolder() = folder;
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

QString SpoolFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("spool"));
}

Report::Report() : layout_(std::make_unique<Layout>()) {}
Report::~Report() = default;

std::shared_ptr<Report> Report::Open(const QString& path) {
    const QString file = ResolveLayoutPath(path);
    if (file.isEmpty()) throw Error(QStringLiteral("File not found: %1").arg(path));
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Cannot open report file %1: %2").arg(path, f.errorString()));
    auto report = FromJson(f.readAll(), QFileInfo(file).fileName());
    report->filePath_ = file;
    return report;
}

std::shared_ptr<Report> Report::FromJson(const QByteArray& json, const QString& name) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (!doc.isObject())
        throw Error(QStringLiteral("The report layout %1 cannot be read: %2 at character %3")
                        .arg(name, error.errorString())
                        .arg(error.offset));
    std::shared_ptr<Report> report(new Report());
    report->name_ = name;
    report->Read(doc.object());
    return report;
}

void Report::Read(const QJsonObject& o) {
    Layout& l = *layout_;
    for (const QString& p : Strings(o.value(QLatin1String("parameters"))))
        parameters_.emplace_back(p);
    l.hospitalNameField = o.value(QLatin1String("hospitalName")).toString(l.hospitalNameField);
    l.hospitalAddressField = o.value(QLatin1String("hospitalAddress")).toString(l.hospitalAddressField);
    l.landscape =
        o.value(QLatin1String("orientation")).toString().compare(QLatin1String("landscape"), Qt::CaseInsensitive) == 0;
    l.title = Strings(o.value(QLatin1String("title")));
    l.header = Strings(o.value(QLatin1String("header")));
    l.footer = Strings(o.value(QLatin1String("footer")));
    if (o.contains(QLatin1String("data"))) {
        const QJsonObject d = o.value(QLatin1String("data")).toObject();
        const QString sql = Strings(d.value(QLatin1String("sql"))).join(u' ');
        if (sql.trimmed().isEmpty())
            throw Error(QStringLiteral("The report layout %1 has data without SQL.").arg(name_));
        tables_.emplace_back(d.value(QLatin1String("table")).toString(QStringLiteral("Command")), sql,
                             Strings(d.value(QLatin1String("bind"))));
    }
    for (const QJsonValue& v : o.value(QLatin1String("columns")).toArray()) {
        const QJsonObject c = v.toObject();
        Column col;
        col.field = c.value(QLatin1String("field")).toString();
        col.caption = c.value(QLatin1String("caption")).toString(col.field);
        col.format = c.value(QLatin1String("format")).toString();
        col.width = c.value(QLatin1String("width")).toInt();
        const QString align = c.value(QLatin1String("align")).toString().toLower();
        const bool numeric =
            col.format.compare(QLatin1String("money"), Qt::CaseInsensitive) == 0 || IsNumberFormat(col.format);
        col.align = align == QLatin1String("right")    ? Qt::AlignRight
                    : align == QLatin1String("center") ? Qt::AlignHCenter
                    : align.isEmpty() && numeric       ? Qt::AlignRight
                                                       : Qt::AlignLeft;
        l.columns.push_back(col);
    }
    for (const QJsonValue& v : o.value(QLatin1String("groups")).toArray()) {
        const QJsonObject g = v.toObject();
        Group group;
        group.field = g.value(QLatin1String("field")).toString();
        group.header = g.value(QLatin1String("header")).toString(QLatin1Char('{') + group.field + QLatin1Char('}'));
        group.footer = g.value(QLatin1String("footer")).toString();
        group.totals = Totals(g.value(QLatin1String("totals")));
        l.groups.push_back(group);
    }
    const QJsonObject totals = o.value(QLatin1String("totals")).toObject();
    l.totalsLabel = totals.value(QLatin1String("label")).toString();
    l.totals = Totals(totals.value(QLatin1String("columns")));
    auto checkTotals = [&](const std::vector<Total>& list) {
        for (const Total& t : list) {
            const bool known = std::any_of(l.columns.begin(), l.columns.end(), [&](const Column& c) {
                return c.field.compare(t.column, Qt::CaseInsensitive) == 0;
            });
            if (!known || (t.function != QLatin1String("sum") && t.function != QLatin1String("count")))
                throw Error(QStringLiteral("The report layout %1 totals \"%2\" by \"%3\", which it cannot.")
                                .arg(name_, t.column, t.function));
        }
    };
    checkTotals(l.totals);
    for (const Group& g : l.groups)
        checkTotals(g.totals);
    for (const QJsonValue& v : o.value(QLatin1String("subreports")).toArray()) {
        const QJsonObject s = v.toObject();
        std::shared_ptr<Report> sub(new Report());
        sub->name_ = s.value(QLatin1String("name")).toString();
        sub->isSubreport_ = true;
        sub->Read(s);
        subreports_.push_back(std::move(sub));
    }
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

void Report::Refresh() {
    printed_.reset();
    for (const auto& s : subreports_)
        s->Refresh();
}

const std::vector<PrintedRow>& Report::PrintedRows() {
    if (!printed_) Render();
    return *printed_;
}

QStringList Report::PrintedLines() {
    QStringList out;
    for (const PrintedRow& r : PrintedRows())
        out << r.Text();
    return out;
}

std::vector<std::pair<int, QString>> Report::GroupOutline() {
    std::vector<std::pair<int, QString>> out;
    for (const PrintedRow& r : PrintedRows())
        if (r.kind == PrintedRow::Kind::GroupHeader && r.subreport.isEmpty()) out.emplace_back(r.level, r.Text());
    return out;
}

void Report::Render() {
    const Layout& l = *layout_;
    std::vector<PrintedRow> rows;
    Names names(*this, parameters_, l);
    auto add = [&](PrintedRow::Kind kind, QStringList cells, QVariantList values = {}, int level = 0) {
        PrintedRow r;
        r.kind = kind;
        r.subreport = isSubreport_ ? Name() : QString();
        r.level = level;
        r.cells = std::move(cells);
        r.values = std::move(values);
        rows.push_back(std::move(r));
    };
    for (const QString& t : l.title)
        add(PrintedRow::Kind::Title, {names.Fill(t)});
    for (const QString& t : l.header)
        add(PrintedRow::Kind::Header, {names.Fill(t)});
    if (!l.columns.empty()) {
        QStringList captions;
        for (const Column& c : l.columns)
            captions << names.Fill(c.caption);
        add(PrintedRow::Kind::ColumnHeader, captions);
    }

    db::Recordset data;
    if (!tables_.empty()) {
        const Table& table = tables_.front();
        db::Params params;
        for (const QString& b : table.Bind())
            params << names.Value(b);
        data = db::RunConnection().Open(table.Sql(), params);
    }

    const size_t ncol = l.columns.size();
    auto columnIndex = [&](const QString& field) {
        for (size_t i = 0; i < ncol; ++i)
            if (l.columns[i].field.compare(field, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
        return -1;
    };
    auto totalRow = [&](PrintedRow::Kind kind, const QString& label, const std::vector<Total>& totals,
                        const Accumulator& acc, int level) {
        QStringList cells(static_cast<qsizetype>(std::max<size_t>(ncol, 1)));
        QVariantList values(cells.size());
        cells[0] = label;
        for (const Total& t : totals) {
            const int c = columnIndex(t.column);
            const bool count = t.function == QLatin1String("count");
            const QVariant v = count ? QVariant(acc.counts[c]) : QVariant(acc.sums[c]);
            const QString format = l.columns[c].format;
            const bool numericFormat =
                format.compare(QLatin1String("money"), Qt::CaseInsensitive) == 0 || IsNumberFormat(format);
            const QString text = count || !numericFormat ? Formatted(v, QString()) : Formatted(v, format);
            cells[c] = c == 0 && !label.isEmpty() ? label + u' ' + text : text;
            values[c] = v;
        }
        add(kind, cells, values, level);
    };

    const size_t ngroup = l.groups.size();
    std::vector<Accumulator> groupAcc(ngroup);
    Accumulator reportAcc;
    reportAcc.Reset(ncol);
    std::vector<QVariant> keys(ngroup);
    std::vector<qsizetype> lastRowOfGroup(ngroup, -1);
    auto closeGroups = [&](size_t from) {
        for (size_t g = ngroup; g-- > from;) {
            const Group& group = l.groups[g];
            if (group.footer.isEmpty() && group.totals.empty()) continue;
            data.Move(lastRowOfGroup[g]);
            names.row = &data;
            totalRow(PrintedRow::Kind::GroupFooter, names.Fill(group.footer), group.totals, groupAcc[g],
                     static_cast<int>(g));
        }
    };
    bool first = true;
    for (qsizetype i = 0; i < data.RecordCount(); ++i) {
        data.Move(i);
        names.row = &data;
        size_t changed = ngroup;
        for (size_t g = 0; g < ngroup; ++g) {
            const QVariant k = names.Value(l.groups[g].field);
            if (first || k != keys[g]) {
                changed = g;
                break;
            }
        }
        if (changed < ngroup) {
            if (!first) closeGroups(changed);
            data.Move(i);
            names.row = &data;
            for (size_t g = changed; g < ngroup; ++g) {
                keys[g] = names.Value(l.groups[g].field);
                groupAcc[g].Reset(ncol);
                add(PrintedRow::Kind::GroupHeader, {names.Fill(l.groups[g].header)}, {}, static_cast<int>(g));
            }
        }
        first = false;
        QStringList cells;
        QVariantList values;
        for (size_t c = 0; c < ncol; ++c) {
            const QVariant v = names.Value(l.columns[c].field);
            cells << Formatted(v, l.columns[c].format);
            values << v;
            const double n = v.isNull() ? 0 : text::Val(v.toString());
            for (size_t g = 0; g < ngroup; ++g) {
                groupAcc[g].sums[c] += n;
                groupAcc[g].counts[c] += v.isNull() ? 0 : 1;
            }
            reportAcc.sums[c] += n;
            reportAcc.counts[c] += v.isNull() ? 0 : 1;
        }
        for (size_t g = 0; g < ngroup; ++g)
            lastRowOfGroup[g] = i;
        if (ncol > 0) add(PrintedRow::Kind::Detail, cells, values);
    }
    if (!first) closeGroups(0);
    names.row = nullptr;
    if (!l.totals.empty() || !l.totalsLabel.isEmpty())
        totalRow(PrintedRow::Kind::Total, names.Fill(l.totalsLabel), l.totals, reportAcc, 0);
    for (const QString& t : l.footer)
        add(PrintedRow::Kind::Footer, {names.Fill(t)});
    for (const auto& sub : subreports_) {
        const auto& subRows = sub->PrintedRows();
        rows.insert(rows.end(), subRows.begin(), subRows.end());
    }
    printed_ = std::move(rows);
}

namespace {

bool InTable(PrintedRow::Kind k) {
    return k == PrintedRow::Kind::ColumnHeader || k == PrintedRow::Kind::GroupHeader || k == PrintedRow::Kind::Detail ||
           k == PrintedRow::Kind::GroupFooter || k == PrintedRow::Kind::Total;
}

} // namespace

std::unique_ptr<QTextDocument> Report::Document() {
    const auto& rows = PrintedRows();
    auto doc = std::make_unique<QTextDocument>();
    QFont font(QStringLiteral("Arial"), 9);
    doc->setDefaultFont(font);
    QTextCursor cursor(doc.get());
    QTextCharFormat plain;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat title = bold;
    title.setFontPointSize(12);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    QTextBlockFormat left;

    bool firstBlock = true;
    auto block = [&](const QString& text, const QTextBlockFormat& bf, const QTextCharFormat& cf) {
        if (!firstBlock)
            cursor.insertBlock(bf, cf);
        else {
            cursor.setBlockFormat(bf);
            cursor.setBlockCharFormat(cf);
        }
        firstBlock = false;
        cursor.insertText(text, cf);
    };

    // The columns of the report (or subreport) that a table row belongs to.
    auto columnsOf = [this](const QString& sub) -> const std::vector<Column>& {
        if (sub.isEmpty()) return layout_->columns;
        for (const auto& s : subreports_)
            if (s->Name() == sub) return s->layout_->columns;
        return layout_->columns;
    };

    for (size_t i = 0; i < rows.size();) {
        const PrintedRow& r = rows[i];
        if (!InTable(r.kind)) {
            const bool isTitle = r.kind == PrintedRow::Kind::Title;
            block(r.Text(), isTitle || r.kind == PrintedRow::Kind::Header ? centred : left, isTitle ? title : plain);
            ++i;
            continue;
        }
        size_t end = i;
        while (end < rows.size() && InTable(rows[end].kind) && rows[end].subreport == r.subreport)
            ++end;
        const auto& columns = columnsOf(r.subreport);
        const int ncol = std::max<int>(1, static_cast<int>(columns.size()));
        QTextTableFormat tf;
        tf.setCellPadding(2);
        tf.setCellSpacing(0);
        tf.setBorder(0);
        tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        tf.setHeaderRowCount(r.kind == PrintedRow::Kind::ColumnHeader ? 1 : 0);
        QList<QTextLength> widths;
        for (const Column& c : columns)
            widths << (c.width > 0 ? QTextLength(QTextLength::PercentageLength, c.width) : QTextLength());
        tf.setColumnWidthConstraints(widths);
        if (!firstBlock) cursor.insertBlock();
        firstBlock = false;
        QTextTable* table = cursor.insertTable(static_cast<int>(end - i), ncol, tf);
        for (size_t k = i; k < end; ++k) {
            const PrintedRow& row = rows[k];
            const int tr = static_cast<int>(k - i);
            const bool strong = row.kind != PrintedRow::Kind::Detail;
            if (row.kind == PrintedRow::Kind::GroupHeader && ncol > 1) table->mergeCells(tr, 0, 1, ncol);
            for (int c = 0; c < ncol && c < row.cells.size(); ++c) {
                QTextCursor cc = table->cellAt(tr, c).firstCursorPosition();
                QTextBlockFormat bf;
                if (c < static_cast<int>(columns.size()) && row.kind != PrintedRow::Kind::GroupHeader)
                    bf.setAlignment(columns[c].align);
                cc.setBlockFormat(bf);
                cc.insertText(row.cells[c], strong ? bold : plain);
                if (row.kind == PrintedRow::Kind::GroupHeader) break;
            }
        }
        cursor.movePosition(QTextCursor::End);
        i = end;
    }
    return doc;
}

void Report::PrintTo(QPagedPaintDevice& device) {
    auto doc = Document();
    doc->print(&device);
}

namespace {
void Orient(QPrinter& printer, bool landscape) {
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}
} // namespace

QString Report::PrintOut() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull()) {
        QPrinter printer(info, QPrinter::HighResolution);
        Orient(printer, Landscape());
        printer.setDocName(Name());
        PrintTo(printer);
        if (printer.printerState() == QPrinter::Error)
            throw Error(QStringLiteral("The report could not be printed on %1.").arg(info.printerName()));
        return info.printerName();
    }
    QDir().mkpath(SpoolFolder());
    const QString base = QFileInfo(Name()).completeBaseName().isEmpty() ? QStringLiteral("report")
                                                                        : QFileInfo(Name()).completeBaseName();
    const QString file =
        QDir(SpoolFolder())
            .filePath(base + QDateTime::currentDateTime().toString(QStringLiteral("-yyyyMMdd-HHmmss-zzz")) +
                      QStringLiteral(".pdf"));
    ExportPdf(file);
    return file;
}

void Report::ExportPdf(const QString& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    Orient(printer, Landscape());
    printer.setDocName(Name());
    PrintTo(printer);
    if (printer.printerState() == QPrinter::Error || !QFileInfo(path).isFile())
        throw Error(QStringLiteral("The report could not be written to %1.").arg(path));
}

void Report::ExportXlsx(const QString& path) {
    const auto& rows = PrintedRows();
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* book = workbook_new(file.constData());
    if (!book) throw Error(QStringLiteral("The workbook %1 could not be created.").arg(path));
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    lxw_row_t at = 0;
    for (const PrintedRow& r : rows) {
        lxw_format* f = r.kind == PrintedRow::Kind::Detail ? nullptr : bold;
        for (int c = 0; c < r.cells.size(); ++c) {
            const QVariant v = c < r.values.size() ? r.values[c] : QVariant();
            if (IsNumeric(v))
                worksheet_write_number(sheet, at, static_cast<lxw_col_t>(c), v.toDouble(), f);
            else if (!r.cells[c].isEmpty())
                worksheet_write_string(sheet, at, static_cast<lxw_col_t>(c), r.cells[c].toUtf8().constData(), f);
        }
        ++at;
    }
    worksheet_set_column(sheet, 0, static_cast<lxw_col_t>(std::max<size_t>(layout_->columns.size(), 1) - 1), 18,
                         nullptr);
    const lxw_error result = workbook_close(book);
    if (result != LXW_NO_ERROR)
        throw Error(QStringLiteral("The workbook %1 could not be written: %2")
                        .arg(path, QString::fromUtf8(lxw_strerror(result))));
}

} // namespace report
