#include "platform/report/Expression.h"
#include "platform/report/Pages.h"
#include "platform/report/Report.h"

#include <QFile>
#include <QRegularExpression>
#include <map>
#include <optional>
#include <tuple>
#include <xlsxwriter.h>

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
    if (IsNumberPicture(format)) return format.toLatin1();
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
        if (d.isValid()) return std::make_pair(QVariant(QDateTime(d, QTime(0, 0))), QStringLiteral("date"));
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
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* book = workbook_new(file.constData());
    if (!book) throw Error(QStringLiteral("The workbook %1 could not be created.").arg(path));
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    std::map<std::pair<QString, bool>, lxw_format*> formats;
    auto formatOf = [&](const QString& numberFormat, bool bold) -> lxw_format* {
        const QByteArray picture = ExcelFormat(numberFormat);
        if (picture.isEmpty() && !bold) return nullptr;
        auto& f = formats[{QString::fromLatin1(picture), bold}];
        if (!f) {
            f = workbook_add_format(book);
            if (bold) format_set_bold(f);
            if (!picture.isEmpty()) format_set_num_format(f, picture.constData());
        }
        return f;
    };
    int widest = 0;
    for (const Cell& given : pages.cells) {
        Cell c = given;
        if (c.format.isEmpty())
            if (auto figure = FigureOfText(c.value)) std::tie(c.value, c.format) = *figure;
        const auto row = static_cast<lxw_row_t>(c.row);
        const auto col = static_cast<lxw_col_t>(c.column);
        widest = std::max(widest, c.column);
        if (c.value.isNull()) continue;
        if (IsDateFormat(c.format)) {
            if (const auto d = DateTimeOf(c.value)) {
                const QDate date = d->date();
                const QTime time = d->time();
                lxw_datetime dt{date.year(), date.month(), date.day(), time.hour(), time.minute(),
                                time.second() + time.msec() / 1000.0};
                if (IsTimeOnly(c.format)) dt.year = 0, dt.month = 0, dt.day = 0;
                worksheet_write_datetime(sheet, row, col, &dt, formatOf(c.format, c.bold));
                continue;
            }
        }
        // A number, or a text of a number under a numeric format (an amount printed through a function).
        const bool numeric = !c.format.isEmpty() && !IsDateFormat(c.format) && !ExcelFormat(c.format).isEmpty();
        const std::optional<double> number = IsNumber(c.value) || numeric ? NumberOf(c.value) : std::nullopt;
        if (number)
            worksheet_write_number(sheet, row, col, *number, formatOf(c.format, c.bold));
        else
            worksheet_write_string(sheet, row, col, FormatValue(c.value, c.format).toUtf8().constData(),
                                   formatOf(QString(), c.bold));
    }
    worksheet_set_column(sheet, 0, static_cast<lxw_col_t>(widest), 18, nullptr);
    const lxw_error result = workbook_close(book);
    if (result != LXW_NO_ERROR)
        throw Error(QStringLiteral("The workbook %1 could not be written: %2")
                        .arg(path, QString::fromUtf8(lxw_strerror(result))));
}

} // namespace report
