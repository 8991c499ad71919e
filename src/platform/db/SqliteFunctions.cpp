// The T-SQL functions the hospital's statements use, as SQLite functions.
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/EmbeddedDatabase.h"
#include "platform/text/Text.h"

#include <QRegularExpression>
#include <QSysInfo>
#include <cmath>
#include <sqlite3.h>

namespace db::embedded {

namespace {

struct Extra {
    QString name;
    int argCount;
    ScalarFunction fn;
};

std::vector<Extra>& Extras() {
    static std::vector<Extra> list;
    return list;
}

const char* kIsoFormat = "yyyy-MM-dd HH:mm:ss.zzz";

int dateFirst = 7; // the server's SET DATEFIRST, as under a US-English login

void DateFirstValue(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_int(ctx, dateFirst); }

QString Text(sqlite3_value* v) {
    const unsigned char* t = sqlite3_value_text(v);
    return t ? QString::fromUtf8(reinterpret_cast<const char*>(t), sqlite3_value_bytes(v)) : QString();
}

void ResultText(sqlite3_context* ctx, const QString& s) {
    const QByteArray b = s.toUtf8();
    sqlite3_result_text(ctx, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
}

QDateTime ParseDate(const QString& raw) {
    const QString t = raw.trimmed();
    if (t.isEmpty()) return {};
    // GETDATE() and every stored date come in one form, read without the format parser.
    if (QDateTime d = text::StoredDateTime(t); d.isValid()) return d;
    // Only the forms every login of the server reads alike: a slashed date is no date here (see DateArg).
    for (const char* fmt : {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss.zzz",
                            "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd", "yyyyMMdd", "yyyyMMdd HH:mm:ss"}) {
        QDateTime d = QDateTime::fromString(t, QLatin1String(fmt));
        if (d.isValid()) return d;
    }
    return {};
}

// A slashed date read with the style that names its order (CONVERT(datetime, x, 101)).
QDateTime ParseStyledDate(const QString& raw, int style) {
    const QString t = raw.trimmed();
    const char* format = style == 101 ? "M/d/yyyy" : style == 103 ? "d/M/yyyy" : style == 111 ? "yyyy/M/d" : nullptr;
    if (!format) return ParseDate(t);
    const QString day = t.section(u' ', 0, 0);
    const QDate d = QDate::fromString(day, QLatin1String(format));
    if (!d.isValid()) return {};
    const QString rest = t.mid(day.size()).trimmed();
    if (rest.isEmpty()) return QDateTime(d, QTime(0, 0));
    for (const char* fmt : {"H:mm:ss", "H:mm", "h:mm:ss AP", "h:mm AP", "H:mm:ss.zzz"})
        if (const QTime time = QTime::fromString(rest, QLatin1String(fmt)); time.isValid()) return QDateTime(d, time);
    return {};
}

void DateError(sqlite3_context* ctx, const QString& text) {
    const QString why =
        dialect::SlashedDate(text)
            ? QStringLiteral("The date text '%1' is read by a hospital's SQL Server in its login's date order (month "
                             "or day first): send the date as a date value, or as yyyy-mm-ddThh:mm:ss or yyyymmdd.")
                  .arg(text)
            : QStringLiteral("Conversion failed when converting date and/or time from character string.");
    sqlite3_result_error(ctx, why.toUtf8().constData(), -1);
}

QDateTime DateArg(sqlite3_context* ctx, sqlite3_value* v, bool* isNull) {
    *isNull = sqlite3_value_type(v) == SQLITE_NULL;
    if (*isNull) return {};
    const QString text = Text(v);
    QDateTime d = ParseDate(text);
    if (!d.isValid()) DateError(ctx, text);
    return d;
}

void GetDate(sqlite3_context* ctx, int, sqlite3_value**) {
    ResultText(ctx, clock::Now().toString(QLatin1String(kIsoFormat)));
}

void HostName(sqlite3_context* ctx, int, sqlite3_value**) {
    static const QString host = QSysInfo::machineHostName().toUpper();
    ResultText(ctx, host);
}

void DbName(sqlite3_context* ctx, int, sqlite3_value**) {
    auto* current = static_cast<std::function<QString()>*>(sqlite3_user_data(ctx));
    ResultText(ctx, (*current)());
}

void Len(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    QString s = Text(argv[0]);
    while (!s.isEmpty() && s.back() == u' ') s.chop(1); // LEN ignores trailing blanks
    sqlite3_result_int64(ctx, s.size());
}

void LeftRight(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const QString s = Text(argv[0]);
    const int n = std::max(0, sqlite3_value_int(argv[1]));
    const bool left = sqlite3_user_data(ctx) != nullptr;
    ResultText(ctx, left ? s.left(n) : s.right(n));
}

void Substring(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const QString s = Text(argv[0]);
    qsizetype start = sqlite3_value_int(argv[1]);
    qsizetype len = sqlite3_value_int(argv[2]);
    if (start < 1) {
        len += start - 1;
        start = 1;
    }
    ResultText(ctx, len <= 0 ? QString() : s.mid(start - 1, len));
}

void CharIndex(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const qsizetype from = argc > 2 ? std::max(1, sqlite3_value_int(argv[2])) - 1 : 0;
    sqlite3_result_int64(ctx, Text(argv[1]).indexOf(Text(argv[0]), from, Qt::CaseInsensitive) + 1);
}

void IsNumeric(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) return sqlite3_result_int(ctx, 1);
    static const QRegularExpression re(QStringLiteral(R"(^\s*[-+]?(\d+(\.\d*)?|\.\d+)([eE][-+]?\d+)?\s*$)"));
    sqlite3_result_int(ctx, type != SQLITE_NULL && re.match(Text(argv[0])).hasMatch() ? 1 : 0);
}

void Space(sqlite3_context* ctx, int, sqlite3_value** argv) {
    ResultText(ctx, QString(std::max(0, sqlite3_value_int(argv[0])), u' '));
}

void Replicate(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    ResultText(ctx, Text(argv[0]).repeated(std::max(0, sqlite3_value_int(argv[1]))));
}

void ToDate(sqlite3_context* ctx, int, sqlite3_value** argv) {
    bool isNull = false;
    const QDateTime d = DateArg(ctx, argv[0], &isNull);
    if (isNull) return sqlite3_result_null(ctx);
    if (d.isValid()) ResultText(ctx, d.toString(QLatin1String(kIsoFormat)));
}

QString Part(sqlite3_value* v) {
    QString p = Text(v).toLower();
    if (p == QLatin1String("dd") || p == QLatin1String("d")) return QStringLiteral("day");
    if (p == QLatin1String("mm") || p == QLatin1String("m")) return QStringLiteral("month");
    if (p == QLatin1String("yy") || p == QLatin1String("yyyy")) return QStringLiteral("year");
    if (p == QLatin1String("hh")) return QStringLiteral("hour");
    if (p == QLatin1String("mi") || p == QLatin1String("n")) return QStringLiteral("minute");
    if (p == QLatin1String("ss") || p == QLatin1String("s")) return QStringLiteral("second");
    if (p == QLatin1String("wk") || p == QLatin1String("ww")) return QStringLiteral("week");
    return p;
}

void DateDiff(sqlite3_context* ctx, int, sqlite3_value** argv) {
    bool n1 = false, n2 = false;
    const QDateTime a = DateArg(ctx, argv[1], &n1);
    if (!n1 && !a.isValid()) return;
    const QDateTime b = DateArg(ctx, argv[2], &n2);
    if (!n2 && !b.isValid()) return;
    if (n1 || n2) return sqlite3_result_null(ctx);
    const QString part = Part(argv[0]);
    // SQL Server counts the boundaries crossed, not whole periods.
    qint64 r = 0;
    if (part == QLatin1String("year")) r = b.date().year() - a.date().year();
    else if (part == QLatin1String("month"))
        r = (b.date().year() - a.date().year()) * 12 + b.date().month() - a.date().month();
    else if (part == QLatin1String("day")) r = a.date().daysTo(b.date());
    else if (part == QLatin1String("week")) r = (a.date().daysTo(b.date()) - (b.date().dayOfWeek() % 7) + (a.date().dayOfWeek() % 7)) / 7;
    else if (part == QLatin1String("hour"))
        r = a.date().daysTo(b.date()) * 24 + b.time().hour() - a.time().hour();
    else if (part == QLatin1String("minute"))
        r = (a.date().daysTo(b.date()) * 24 + b.time().hour() - a.time().hour()) * 60 + b.time().minute() -
            a.time().minute();
    else if (part == QLatin1String("second")) r = a.secsTo(b);
    else return sqlite3_result_error(ctx, "Invalid parameter 1 specified for datediff.", -1);
    sqlite3_result_int64(ctx, r);
}

void DateAdd(sqlite3_context* ctx, int, sqlite3_value** argv) {
    bool isNull = false;
    const QDateTime d = DateArg(ctx, argv[2], &isNull);
    if (isNull || sqlite3_value_type(argv[1]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    if (!d.isValid()) return;
    const qint64 n = sqlite3_value_int64(argv[1]);
    const QString part = Part(argv[0]);
    QDateTime r;
    if (part == QLatin1String("year")) r = d.addYears(static_cast<int>(n));
    else if (part == QLatin1String("month")) r = d.addMonths(static_cast<int>(n));
    else if (part == QLatin1String("day")) r = d.addDays(n);
    else if (part == QLatin1String("week")) r = d.addDays(n * 7);
    else if (part == QLatin1String("hour")) r = d.addSecs(n * 3600);
    else if (part == QLatin1String("minute")) r = d.addSecs(n * 60);
    else if (part == QLatin1String("second")) r = d.addSecs(n);
    else return sqlite3_result_error(ctx, "Invalid parameter 1 specified for dateadd.", -1);
    ResultText(ctx, r.toString(QLatin1String(kIsoFormat)));
}

void DatePart(sqlite3_context* ctx, int, sqlite3_value** argv) {
    bool isNull = false;
    const QDateTime d = DateArg(ctx, argv[1], &isNull);
    if (isNull) return sqlite3_result_null(ctx);
    if (!d.isValid()) return;
    const QString part = Part(argv[0]);
    int r = 0;
    if (part == QLatin1String("year")) r = d.date().year();
    else if (part == QLatin1String("month")) r = d.date().month();
    else if (part == QLatin1String("day")) r = d.date().day();
    else if (part == QLatin1String("hour")) r = d.time().hour();
    else if (part == QLatin1String("minute")) r = d.time().minute();
    else if (part == QLatin1String("second")) r = d.time().second();
    else if (part == QLatin1String("weekday") || part == QLatin1String("dw"))
        r = (d.date().dayOfWeek() - dateFirst + 7) % 7 + 1; // day 1 is the server's first day of the week
    else return sqlite3_result_error(ctx, "Invalid parameter 1 specified for datepart.", -1);
    sqlite3_result_int(ctx, r);
}

void YearMonthDay(sqlite3_context* ctx, int, sqlite3_value** argv) {
    bool isNull = false;
    const QDateTime d = DateArg(ctx, argv[0], &isNull);
    if (isNull) return sqlite3_result_null(ctx);
    if (!d.isValid()) return;
    const auto which = reinterpret_cast<intptr_t>(sqlite3_user_data(ctx));
    sqlite3_result_int(ctx, which == 0 ? d.date().year() : which == 1 ? d.date().month() : d.date().day());
}

void Convert(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const QString type = Text(argv[0]).toLower().remove(u' ');
    sqlite3_value* v = argv[1];
    if (sqlite3_value_type(v) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const int style = argc > 2 ? sqlite3_value_int(argv[2]) : -1;
    if (type.contains(QLatin1String("char"))) {
        QString out = Text(v);
        if (style >= 0) {
            const QDateTime d = ParseDate(out);
            if (d.isValid()) {
                switch (style) {
                case 101: out = d.toString(QStringLiteral("MM/dd/yyyy")); break;
                case 103: out = d.toString(QStringLiteral("dd/MM/yyyy")); break;
                case 108: out = d.toString(QStringLiteral("HH:mm:ss")); break;
                case 110: out = d.toString(QStringLiteral("MM-dd-yyyy")); break;
                case 112: out = d.toString(QStringLiteral("yyyyMMdd")); break;
                case 120: out = d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); break;
                case 121: out = d.toString(QLatin1String(kIsoFormat)); break;
                default: out = d.toString(QStringLiteral("MMM d yyyy h:mmAP")); break;
                }
            }
        } else if (sqlite3_value_type(v) == SQLITE_FLOAT) {
            out = QString::number(sqlite3_value_double(v), 'f', 2);
        }
        static const QRegularExpression len(QStringLiteral(R"(\((\d+)\))"));
        const auto m = len.match(type);
        if (m.hasMatch()) out = out.left(m.captured(1).toInt());
        return ResultText(ctx, out);
    }
    if (type.contains(QLatin1String("date")) || type.contains(QLatin1String("time"))) {
        if (style < 0) return ToDate(ctx, 1, argv + 1);
        const QString text = Text(v);
        const QDateTime d = ParseStyledDate(text, style);
        if (!d.isValid()) return DateError(ctx, text);
        return ResultText(ctx, d.toString(QLatin1String(kIsoFormat)));
    }
    if (type.contains(QLatin1String("int")) || type == QLatin1String("bit")) {
        bool ok = false;
        const double d = Text(v).trimmed().toDouble(&ok);
        if (!ok) return sqlite3_result_error(ctx, "Conversion failed when converting the value to data type int.", -1);
        return sqlite3_result_int64(ctx, static_cast<qint64>(std::trunc(d)));
    }
    bool ok = false;
    const double d = Text(v).trimmed().toDouble(&ok);
    if (!ok) return sqlite3_result_error(ctx, "Error converting data type to numeric.", -1);
    sqlite3_result_double(ctx, d);
}

QVariant ToVariant(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return QVariant(static_cast<qlonglong>(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return QVariant(sqlite3_value_double(v));
    case SQLITE_NULL: return QVariant();
    default: return Text(v);
    }
}

void CallExtra(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    auto* extra = static_cast<Extra*>(sqlite3_user_data(ctx));
    QVariantList args;
    for (int i = 0; i < argc; ++i) args << ToVariant(argv[i]);
    const QVariant r = extra->fn(args);
    if (r.isNull()) sqlite3_result_null(ctx);
    else if (r.typeId() == QMetaType::Double) sqlite3_result_double(ctx, r.toDouble());
    else if (r.typeId() == QMetaType::Int || r.typeId() == QMetaType::LongLong) sqlite3_result_int64(ctx, r.toLongLong());
    else ResultText(ctx, r.toString());
}

void DeleteCurrent(void* p) { delete static_cast<std::function<QString()>*>(p); }

// FOLD(text): the text case-folded over all of Unicode, as the server's case-insensitive collation compares names
// (SQLite's own folding stops at ASCII). Null stays null.
void Fold(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    ResultText(ctx, Text(argv[0]).toCaseFolded());
}

} // namespace

int DateFirst() { return dateFirst; }
void SetDateFirst(int day) { dateFirst = day >= 1 && day <= 7 ? day : 7; }

void RegisterFunction(const QString& name, int argCount, ScalarFunction fn) {
    for (auto& e : Extras())
        if (e.name.compare(name, Qt::CaseInsensitive) == 0 && e.argCount == argCount) {
            e.fn = std::move(fn);
            return;
        }
    Extras().push_back({name, argCount, std::move(fn)});
}

void RegisterFunctions(sqlite3* h, std::function<QString()> currentDatabase) {
    const int flags = SQLITE_UTF8;
    const int pure = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    struct Def {
        const char* name;
        int args;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
        void* data;
        bool deterministic;
    };
    const Def defs[] = {
        {"GETDATE", 0, GetDate, nullptr, false},
        {"HOST_NAME", 0, HostName, nullptr, false},
        {"TSQL_DATEFIRST", 0, DateFirstValue, nullptr, false},
        {"LEN", 1, Len, nullptr, true},
        {"TSQL_LEFT", 2, LeftRight, reinterpret_cast<void*>(1), true},
        {"TSQL_RIGHT", 2, LeftRight, nullptr, true},
        {"SUBSTRING", 3, Substring, nullptr, true},
        {"CHARINDEX", 2, CharIndex, nullptr, true},
        {"CHARINDEX", 3, CharIndex, nullptr, true},
        {"ISNUMERIC", 1, IsNumeric, nullptr, true},
        {"SPACE", 1, Space, nullptr, true},
        {"REPLICATE", 2, Replicate, nullptr, true},
        {"TODATE", 1, ToDate, nullptr, true},
        {"DATEDIFF", 3, DateDiff, nullptr, true},
        {"DATEADD", 3, DateAdd, nullptr, true},
        {"DATEPART", 2, DatePart, nullptr, true},
        {"YEAR", 1, YearMonthDay, reinterpret_cast<void*>(0), true},
        {"MONTH", 1, YearMonthDay, reinterpret_cast<void*>(1), true},
        {"DAY", 1, YearMonthDay, reinterpret_cast<void*>(2), true},
        {"TSQL_CONVERT", 2, Convert, nullptr, true},
        {"TSQL_CONVERT", 3, Convert, nullptr, true},
        {"FOLD", 1, Fold, nullptr, true},
    };
    for (const auto& d : defs)
        sqlite3_create_function_v2(h, d.name, d.args, d.deterministic ? pure : flags, d.data, d.fn, nullptr, nullptr,
                                   nullptr);
    sqlite3_create_function_v2(h, "DB_NAME", 0, flags, new std::function<QString()>(std::move(currentDatabase)),
                               DbName, nullptr, nullptr, DeleteCurrent);
    for (auto& e : Extras())
        sqlite3_create_function_v2(h, e.name.toUtf8().constData(), e.argCount, flags, &e, CallExtra, nullptr, nullptr,
                                   nullptr);
}

} // namespace db::embedded
