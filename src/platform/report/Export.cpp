#include "platform/module/Module.h"
#include "platform/report/Expression.h"
#include "platform/report/Pages.h"
#include "platform/report/Report.h"
#include "platform/report/Workbook.h"
#include "platform/text/Text.h"
#include "platform/text/ZoneFree.h"

#include <QFile>
#include <QRegularExpression>
#include <cmath>
#include <optional>
#include <tuple>

namespace report {

namespace {

bool IsNumberPicture(const QString& format) {
    static const QRegularExpression picture(QStringLiteral(R"(^[#0,]*\.?[#0]*$)"));
    return !format.isEmpty() && picture.match(format).hasMatch();
}

bool IsDateFormat(const QString& format) {
    const QString f = format.toLower();
    if (f == QLatin1String("date") || f == QLatin1String("datetime") || f == QLatin1String("time") ||
        f == QLatin1String("shorttime"))
        return true;
    static const QRegularExpression datePicture(QStringLiteral("(yy|dd|mm|hh|nn)"), QRegularExpression::CaseInsensitiveOption);
    return !IsNumberPicture(format) && datePicture.match(format).hasMatch();
}

// The Excel number format of a layout's format; empty when the value is written as text.
QByteArray ExcelFormat(const QString& format) {
    const QString f = format.toLower();
    if (f == QLatin1String("date")) return "mm/dd/yyyy";
    if (f == QLatin1String("datetime")) return "mm/dd/yyyy hh:mm:ss AM/PM";
    if (f == QLatin1String("time")) return "hh:mm:ss AM/PM";
    if (f == QLatin1String("shorttime")) return "hh:mm AM/PM";
    if (f == QLatin1String("money")) return "#,##0.00";
    if (IsNumberPicture(format) || IsPercentPicture(format)) return format.toLatin1();
    if (IsDateFormat(format)) {
        // The layouts write minutes as "nn" and the half of the day as "AP"; Excel reads "mm" after hours as minutes.
        QString excel = format;
        excel.replace(QLatin1String("nn"), QLatin1String("mm"));
        excel.replace(QLatin1String("AP"), QLatin1String("AM/PM"));
        excel.replace(QLatin1String("ap"), QLatin1String("am/pm"));
        return excel.toLatin1();
    }
    return {};
}

// The decimals a number format prints (money: the cents); -1 for a format that is not a number picture.
int Decimals(const QString& format) {
    if (format.compare(QLatin1String("money"), Qt::CaseInsensitive) == 0) return 2;
    if (IsPercentPicture(format)) return Decimals(format.left(format.indexOf(u'%')).trimmed()) + 2; // a fraction
    if (!IsNumberPicture(format)) return -1;
    const qsizetype point = format.indexOf(u'.');
    return point < 0 ? 0 : static_cast<int>(format.size() - point - 1);
}

bool IsTimeOnly(const QString& format) {
    const QString f = format.toLower();
    return f == QLatin1String("time") || f == QLatin1String("shorttime") ||
           (IsDateFormat(format) && !f.contains(QLatin1String("yy")) && !f.contains(QLatin1String("dd")) &&
            !f.contains(QLatin1String("mm/")) && f.contains(QLatin1String("hh")));
}

// A text that is a figure or a date as the station writes them (a result of "2.35", a slip date "12/11/2026"
// given as text): the value a spreadsheet should get, and its format. Admission and hospital numbers have no
// decimal point and stay texts.
std::optional<std::pair<QVariant, QString>> FigureOfText(const QVariant& value) {
    if (value.typeId() != QMetaType::QString) return std::nullopt;
    const QString t = value.toString().trimmed();
    static const QRegularExpression date(QStringLiteral(R"(^(\d\d)/(\d\d)/(\d{4})$)"));
    if (const auto m = date.match(t); m.hasMatch()) {
        const QDate d(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
        if (d.isValid()) return std::make_pair(QVariant(text::ZoneFree(d)), QStringLiteral("date"));
    }
    static const QRegularExpression figure(QStringLiteral(R"(^-?(\d{1,3}(,\d{3})+|\d+)\.(\d+)$)"));
    if (const auto m = figure.match(t); m.hasMatch()) {
        const QString decimals(m.captured(3).size(), u'0');
        return std::make_pair(QVariant(QString(t).remove(u',').toDouble()),
                              (m.captured(1).contains(u',') ? QStringLiteral("#,##0.") : QStringLiteral("0.")) + decimals);
    }
    return std::nullopt;
}

} // namespace

bool WritesAsText(const Cell& c) {
    if (c.value.isNull()) return false;
    if (IsDateFormat(c.format) && DateTimeOf(c.value)) return false;
    const bool numeric = !c.format.isEmpty() && !IsDateFormat(c.format) && !ExcelFormat(c.format).isEmpty();
    if (IsNumber(c.value) || (numeric && NumberOf(c.value))) return false;
    return !FigureOfText(c.value);
}

void Report::ExportXlsx(const QString& path) {
    const Pages& pages = Laid();
    std::vector<WorkbookCell> cells;
    cells.reserve(pages.cells.size());
    int widest = 0;
    for (const Cell& given : pages.cells) {
        Cell c = given;
        if (c.format.isEmpty())
            if (auto figure = FigureOfText(c.value)) std::tie(c.value, c.format) = *figure;
        widest = std::max(widest, c.column);
        if (c.value.isNull()) continue;
        WorkbookCell& out = cells.emplace_back();
        out.row = c.row;
        out.column = c.column;
        out.bold = c.bold;
        if (IsDateFormat(c.format)) {
            if (const auto d = DateTimeOf(c.value)) {
                const QDate date = d->date();
                const QTime time = d->time();
                out.kind = WorkbookCell::Kind::Date;
                if (!IsTimeOnly(c.format)) out.year = date.year(), out.month = date.month(), out.day = date.day();
                out.hour = time.hour();
                out.minute = time.minute();
                out.second = time.second() + time.msec() / 1000.0;
                out.picture = ExcelFormat(c.format);
                continue;
            }
        }
        // A number, or a text of a number under a numeric format (an amount printed through a function).
        const bool numeric = !c.format.isEmpty() && !IsDateFormat(c.format) && !ExcelFormat(c.format).isEmpty();
        const std::optional<double> number = IsNumber(c.value) || numeric ? NumberOf(c.value) : std::nullopt;
        if (number) {
            out.kind = WorkbookCell::Kind::Number;
            // The figure the paper shows: a total of amounts carries the sum's float noise (8726985.899999999).
            const int decimals = Decimals(c.format);
            const double scale = decimals >= 0 ? std::pow(10.0, decimals) : 0;
            out.number = decimals >= 0 && std::abs(*number) * scale < 1e15 ? std::round(*number * scale) / scale : *number;
            out.picture = ExcelFormat(c.format);
        } else {
            out.kind = WorkbookCell::Kind::Text;
            out.text = FormatValue(c.value, c.format).toUtf8();
        }
    }
    // The workbook writer and the compression it brings are opened with the first export, not at every start.
    QString error;
    module::FunctionOr<WriteWorkbookFunction, Error>("workbook", "quellmar_write_workbook",
                                                     QStringLiteral("the export to a workbook"))(path, cells, widest,
                                                                                                 &error);
    if (!error.isEmpty()) throw Error(error);
}

} // namespace report
