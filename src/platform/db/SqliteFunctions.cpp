// The T-SQL functions the hospital's statements use, as SQLite functions.
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/EmbeddedDatabase.h"
#include "platform/db/StoredUtf8.h"
#include "platform/text/Text.h"
#include "platform/text/ZoneFree.h"

#include <QRegularExpression>
#include <QSysInfo>
#include <QtEndian>
#include <cmath>
#include <memory>
#include <sqlite3.h>

namespace db::embedded {

namespace {

// Gives one SQLite connection the T-SQL functions and the text comparison the statements count on.
// RegisterFunctions binds each SQL name to a callback, and a small number or pointer passed as
// user data lets one callback serve several names. A callback unpacks its arguments through Text
// or DateArg, computes with Qt types, and answers through ResultText or a sqlite3_result call;
// dates travel as text in between. The collation and LIKE take a fast path for plain ASCII and
// turn to Unicode folding otherwise. The first day of the week and the list of extra functions are
// shared by the whole process, and a connection gets the extras that RegisterFunction has listed
// before RegisterFunctions runs.
struct Extra {
    QString name;
    int argCount;
    ScalarFunction fn;
};

// A function-local static is built on first use, so RegisterFunction may be called from another
// file's static initialisation without depending on the order of start-up.
std::vector<Extra>& Extras() {
    static std::vector<Extra> list;
    return list;
}

// Each field is zero-padded and runs from the year down to the millisecond, so dates written in
// this form sort as text in the order of time.
const char* kIsoFormat = "yyyy-MM-dd HH:mm:ss.zzz";

// Counts days as Qt does, 1 for Monday to 7 for Sunday. DatePart reads it for weekday, and
// SetDateFirst keeps it within that range.
int dateFirst = 7; // the server's SET DATEFIRST, as under a US-English login

void DateFirstValue(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_int(ctx, dateFirst); }

// The text must be fetched before its byte count: fetching may convert the value to UTF-8, and the
// count then belongs to the converted form. SQL null comes back as a null QString, which most
// callers can't tell from empty text, so they test the value's type first.
QString Text(sqlite3_value* v) {
    const unsigned char* t = sqlite3_value_text(v);
    return t ? db::embedded::StoredUtf8(reinterpret_cast<const char*>(t), sqlite3_value_bytes(v)) : QString();
}

// SQLITE_TRANSIENT makes SQLite take its own copy, which is needed because the byte array dies
// when this returns. A null QString becomes empty text here, not SQL null, so a callback that
// means null has to set it itself.
void ResultText(sqlite3_context* ctx, const QString& s) {
    const QByteArray b = s.toUtf8();
    sqlite3_result_text(ctx, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
}

// The server's datetime knows no time zone: its arithmetic is the calendar's and the clock's, with no day of 23 or 25
// hours, and reading one needs none of the zone's rules.
QDateTime Plain(const QDate& date, const QTime& time) { return text::ZoneFree(date, time); }

// Returns an invalid QDateTime for blank or unreadable text and reports nothing; DateArg and
// Convert decide whether that is an error.
QDateTime ParseDate(const QString& raw) {
    const QString t = raw.trimmed();
    if (t.isEmpty()) return {};
    // GETDATE() and every stored date come in one form, read without the format parser.
    QDate date;
    QTime time;
    if (text::ReadStoredDateTime(t, &date, &time)) return Plain(date, time);
    // Only the forms every login of the server reads alike: a slashed date is no date here (see DateArg).
    for (const char* fmt : {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss.zzz",
                            "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd", "yyyyMMdd", "yyyyMMdd HH:mm:ss"}) {
        // A format must fit the whole text, so "2024-03-04 10:15" fails the forms with seconds and
        // is taken by the one that ends at the minutes.
        QDateTime d = QDateTime::fromString(t, QLatin1String(fmt));
        // Relabels the clock reading as UTC without shifting it. Left as local time, later
        // additions and differences would follow the machine's daylight-saving rules.
        d.setTimeSpec(Qt::UTC);
        if (d.isValid()) return d;
    }
    return {};
}

// A slashed date read with the style that names its order (CONVERT(datetime, x, 101)).
QDateTime ParseStyledDate(const QString& raw, int style) {
    // With style 101 "3/4/2024 2:05 PM" is split at the first blank into "3/4/2024" and "2:05 PM"
    // and gives 4 March at 14:05; style 103 reads the same text as 3 April.
    const QString t = raw.trimmed();
    const char* format = style == 101 ? "M/d/yyyy" : style == 103 ? "d/M/yyyy" : style == 111 ? "yyyy/M/d" : nullptr;
    // Styles that name no slashed order fall back to the unambiguous forms, so a slashed date
    // stays unreadable under them.
    if (!format) return ParseDate(t);
    const QString day = t.section(u' ', 0, 0);
    const QDate d = QDate::fromString(day, QLatin1String(format));
    if (!d.isValid()) return {};
    const QString rest = t.mid(day.size()).trimmed();
    if (rest.isEmpty()) return Plain(d, QTime(0, 0));
    // The time must fit a format completely: "2:05 PM" fails "H:mm" because of the letters left
    // over, and goes on to "h:mm AP".
    for (const char* fmt : {"H:mm:ss", "H:mm", "h:mm:ss AP", "h:mm AP", "H:mm:ss.zzz"})
        if (const QTime time = QTime::fromString(rest, QLatin1String(fmt)); time.isValid()) return Plain(d, time);
    return {};
}

// Sets the SQL error that ends the statement. The caller should return straight after it without
// setting another result. A slashed date gets its own message, since its day and month can't be
// told apart without a style.
void DateError(sqlite3_context* ctx, const QString& text) {
    const QString why =
        dialect::SlashedDate(text)
            ? QStringLiteral("The date text '%1' is read by a hospital's SQL Server in its login's date order (month "
                             "or day first): send the date as a date value, or as yyyy-mm-ddThh:mm:ss or yyyymmdd.")
                  .arg(text)
            : QStringLiteral("Conversion failed when converting date and/or time from character string.");
    sqlite3_result_error(ctx, why.toUtf8().constData(), -1);
}

// There are three outcomes. For SQL null, isNull is set and no result is given yet; for unreadable
// text the date is invalid and the error is already set, so the caller only returns; otherwise the
// date is valid. Callers must test isNull first, because a null also comes back as an invalid
// date.
QDateTime DateArg(sqlite3_context* ctx, sqlite3_value* v, bool* isNull) {
    *isNull = sqlite3_value_type(v) == SQLITE_NULL;
    if (*isNull) return {};
    const QString text = Text(v);
    QDateTime d = ParseDate(text);
    if (!d.isValid()) DateError(ctx, text);
    return d;
}

// The time is written in the stored form, which ParseDate reads back by its short path when
// GETDATE() is an argument of another date function.
void GetDate(sqlite3_context* ctx, int, sqlite3_value**) {
    ResultText(ctx, text::StoredText(clock::Now()));
}

void HostName(sqlite3_context* ctx, int, sqlite3_value**) {
    // Looked up once per process; a later change of the machine's name is not seen until a
    // restart.
    static const QString host = QSysInfo::machineHostName().toUpper();
    ResultText(ctx, host);
}

void DbName(sqlite3_context* ctx, int, sqlite3_value**) {
    // The user data is a heap copy of the callback that belongs to SQLite. It is asked again on
    // each call, so the answer follows whatever the callback returns at that moment.
    auto* current = static_cast<std::function<QString()>*>(sqlite3_user_data(ctx));
    ResultText(ctx, (*current)());
}

void Len(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    QString s = Text(argv[0]);
    while (!s.isEmpty() && s.back() == u' ') s.chop(1); // LEN ignores trailing blanks
    // Counts UTF-16 units, so "ab  " gives 2, and a character beyond the basic plane counts as
    // two.
    sqlite3_result_int64(ctx, s.size());
}

void LeftRight(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const QString s = Text(argv[0]);
    const int n = std::max(0, sqlite3_value_int(argv[1]));
    // The user data is only a flag: non-null for TSQL_LEFT, null for TSQL_RIGHT. It is not a
    // pointer to read through.
    const bool left = sqlite3_user_data(ctx) != nullptr;
    ResultText(ctx, left ? s.left(n) : s.right(n));
}

void Substring(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const QString s = Text(argv[0]);
    qsizetype start = sqlite3_value_int(argv[1]);
    qsizetype len = sqlite3_value_int(argv[2]);
    // A start before the first character uses up part of the length, as on the server:
    // SUBSTRING('abcdef', 0, 3) becomes start 1 and length 2 and gives "ab". A length that falls
    // to zero or below gives empty text.
    if (start < 1) {
        len += start - 1;
        start = 1;
    }
    ResultText(ctx, len <= 0 ? QString() : s.mid(start - 1, len));
}

void CharIndex(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    // SQL counts positions from 1 and Qt from 0. CHARINDEX('b', 'abcb', 3) searches from index 2,
    // finds index 3 and returns 4; a miss is -1 in Qt and so becomes 0.
    const qsizetype from = argc > 2 ? std::max(1, sqlite3_value_int(argv[2])) - 1 : 0;
    sqlite3_result_int64(ctx, Text(argv[1]).indexOf(Text(argv[0]), from, Qt::CaseInsensitive) + 1);
}

// Null gives 0 rather than null. Text needs at least one digit, with an optional sign, point and
// exponent, so "1.", ".5" and " -2e3 " pass while blank text does not.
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
    // Nothing is set for an invalid date, because DateArg has already put the error in place.
    if (d.isValid()) ResultText(ctx, d.toString(QLatin1String(kIsoFormat)));
}

// Brings the short names of a date part to one long name, so the date functions compare against a
// single spelling. An unknown name passes through in small letters and is refused by the caller's
// last branch.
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

// Both dates are read before the null test, so an unreadable date is an error even when the other
// one is null.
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
    // From 31 December 2023 23:59 to 1 January 2024 00:00 the year, month, day, hour and minute
    // each differ by 1, though one minute has passed. For weeks the day count is moved to the
    // Sundays that begin both weeks, whatever dateFirst says: Saturday 6 to Sunday 7 January 2024
    // is (1 - 0 + 6) / 7 = 1. That sum is a multiple of seven, so the division drops nothing.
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
    // A fraction is cut toward zero, so 1.9 adds one unit.
    const qint64 n = sqlite3_value_int64(argv[1]);
    const QString part = Part(argv[0]);
    QDateTime r;
    // Qt keeps a month or year step inside the target month: 31 January 2024 plus one month is 29
    // February, and 29 February 2024 plus one year is 28 February 2025.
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
    // For weekday, a Sunday is 7 in Qt, so with dateFirst 7 it gives (7 - 7 + 7) % 7 + 1 = 1 and a
    // Monday gives 2. With dateFirst 1 the Monday gives 1 and the Sunday 7.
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
    // The number itself is stored in the pointer: 0 for YEAR, 1 for MONTH, 2 for DAY. It must
    // match the values in the table in RegisterFunctions.
    const auto which = reinterpret_cast<intptr_t>(sqlite3_user_data(ctx));
    sqlite3_result_int(ctx, which == 0 ? d.date().year() : which == 1 ? d.date().month() : d.date().day());
}

// The target type arrives as text, such as "varchar(10)", and is matched by the words it contains:
// character types first, then dates, then whole numbers. A type that fits none of these is
// converted as a decimal number.
void Convert(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const QString type = Text(argv[0]).toLower().remove(u' ');
    sqlite3_value* v = argv[1];
    if (sqlite3_value_type(v) == SQLITE_NULL) return sqlite3_result_null(ctx);
    // -1 stands for no style given. It chooses plain conversion below, while a style of 0 still
    // asks for date formatting.
    const int style = argc > 2 ? sqlite3_value_int(argv[2]) : -1;
    if (type.contains(QLatin1String("char"))) {
        QString out = Text(v);
        if (style >= 0) {
            // A style only matters when the value reads as a date; other text goes on unchanged
            // and raises no error.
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
            // A floating value without a style is written with two decimals, so 1.5 becomes
            // "1.50".
            out = QString::number(sqlite3_value_double(v), 'f', 2);
        }
        static const QRegularExpression len(QStringLiteral(R"(\((\d+)\))"));
        const auto m = len.match(type);
        // The cut comes after formatting, so varchar(5) with style 108 turns "14:05:09" into
        // "14:05". A type without a number in brackets, varchar(max) included, is not cut.
        if (m.hasMatch()) out = out.left(m.captured(1).toInt());
        return ResultText(ctx, out);
    }
    if (type.contains(QLatin1String("date")) || type.contains(QLatin1String("time"))) {
        // ToDate reads its value from argv[0], so the array is passed on from its second entry to
        // skip the type name.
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
        // The fraction is dropped toward zero: "3.9" gives 3 and "-3.9" gives -3.
        return sqlite3_result_int64(ctx, static_cast<qint64>(std::trunc(d)));
    }
    bool ok = false;
    const double d = Text(v).trimmed().toDouble(&ok);
    if (!ok) return sqlite3_result_error(ctx, "Error converting data type to numeric.", -1);
    sqlite3_result_double(ctx, d);
}

// Keeps integers, floats and nulls as such for the extra functions; a blob has no case of its own
// and is handed over as text.
QVariant ToVariant(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return QVariant(static_cast<qlonglong>(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return QVariant(sqlite3_value_double(v));
    case SQLITE_NULL: return QVariant();
    default: return Text(v);
    }
}

// The one callback behind the functions added through RegisterFunction; the user data says which
// entry to run.
void CallExtra(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    auto* extra = static_cast<Extra*>(sqlite3_user_data(ctx));
    QVariantList args;
    for (int i = 0; i < argc; ++i) args << ToVariant(argv[i]);
    const QVariant r = extra->fn(args);
    // Null is tested first because a null QVariant can still carry a type. Results that are
    // neither null, double nor integer go out as their text.
    if (r.isNull()) sqlite3_result_null(ctx);
    else if (r.typeId() == QMetaType::Double) sqlite3_result_double(ctx, r.toDouble());
    else if (r.typeId() == QMetaType::Int || r.typeId() == QMetaType::LongLong) sqlite3_result_int64(ctx, r.toLongLong());
    else ResultText(ctx, r.toString());
}

// SQLite calls this when the connection closes or the function is replaced, which ends the life of
// the callback made for DB_NAME.
void DeleteCurrent(void* p) { delete static_cast<std::function<QString()>*>(p); }

// FOLD(text): the text case-folded over all of Unicode, as the server's case-insensitive collation compares names
// (SQLite's own folding stops at ASCII). Null stays null.
void Fold(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    ResultText(ctx, Text(argv[0]).toCaseFolded());
}

// The server's usual collation: letters compare without regard to case over all of Unicode, accents count, and
// trailing blanks do not. Names sort by their letters first ("Peña" between "Pena" and "Penb"), their accents after.
// Texts of plain ASCII, nearly all of them, are compared byte by byte without being decoded; the others code point
// by code point through a table of each character's weights, without allocating.
struct Weights {
    char16_t letter; // case-folded, accent dropped; 0 for an accent standing alone
    char16_t folded; // case-folded, accent kept
};

const Weights* WeightTable() {
    // Built on the first call that needs it and kept for the life of the process; C++ guarantees
    // that threads arriving together build it only once. It holds one entry for each code point
    // below 0x10000.
    static const std::unique_ptr<Weights[]> table = [] {
        auto t = std::make_unique<Weights[]>(0x10000);
        for (char32_t cp = 0; cp < 0x10000; ++cp) {
            const char32_t folded = QChar::toCaseFolded(cp);
            char32_t base = folded;
            // Follows canonical decompositions down to the base letter, so "É" gets the letter "e"
            // and the folded form "é". Only canonical ones count; compatibility forms keep a
            // letter of their own. The depth limit bounds the loop.
            for (int depth = 0; depth < 4 && QChar::decompositionTag(base) == QChar::Canonical; ++depth) {
                const QString parts = QChar::decomposition(base);
                if (parts.isEmpty() || parts[0].isSurrogate()) break;
                base = QChar::toCaseFolded(char32_t(parts[0].unicode()));
            }
            // A combining accent gets letter 0, which CompareUnicode skips in its first pass; its
            // folded form stays, so the second pass still sees it.
            const bool accent = cp > 0x7f && QChar::category(cp) == QChar::Mark_NonSpacing;
            t[cp] = {accent ? char16_t(0) : char16_t(base), char16_t(folded)};
        }
        return t;
    }();
    return table.get();
}

// The next code point of a UTF-8 text; a byte that begins none stands for itself.
char32_t NextCodePoint(const unsigned char*& s, const unsigned char* end) {
    const unsigned char c = *s++;
    if (c < 0x80) return c;
    const int more = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : c >= 0xc0 ? 1 : 0;
    char32_t cp = more == 3 ? c & 0x07 : more == 2 ? c & 0x0f : c & 0x1f;
    if (more == 0 || end - s < more) return c;
    for (int i = 0; i < more; ++i) cp = (cp << 6) | (*s++ & 0x3f);
    return cp;
}

// Code points from 0x10000 up have no table entry and stand for themselves, here and in Folded, so
// they compare by number without folding.
char32_t Letter(char32_t cp) { return cp < 0x10000 ? WeightTable()[cp].letter : cp; }
char32_t Folded(char32_t cp) { return cp < 0x10000 ? WeightTable()[cp].folded : cp; }

// Returns a negative, zero or positive order. "Peña" against "Penb" is settled in the first pass
// by "a" before "b"; "Peña" against "Pena" ties there and is settled in the second, where "ñ"
// (0xF1) comes after "n" (0x6E).
int CompareUnicode(const unsigned char* a, int n1, const unsigned char* b, int n2) {
    const unsigned char *pa = a, *ea = a + n1, *pb = b, *eb = b + n2;
    for (;;) { // the letters, accents standing alone passed over
        char32_t la = 0, lb = 0;
        // Steps over accents until a letter turns up; 0 is left only when the text is used up. Two
        // zeros therefore mean that both ended with equal letters, and a single zero sorts the
        // shorter text first.
        while (pa < ea && (la = Letter(NextCodePoint(pa, ea))) == 0) {}
        while (pb < eb && (lb = Letter(NextCodePoint(pb, eb))) == 0) {}
        if (la != lb) return la < lb ? -1 : 1;
        if (la == 0) break;
    }
    for (pa = a, pb = b;;) { // then the accents
        if (pa >= ea || pb >= eb) return (pa >= ea) == (pb >= eb) ? 0 : pa >= ea ? -1 : 1;
        const char32_t fa = Folded(NextCodePoint(pa, ea)), fb = Folded(NextCodePoint(pb, eb));
        if (fa != fb) return fa < fb ? -1 : 1;
    }
}

// Bytes outside A to Z, those of 0x80 and above included, come back unchanged.
unsigned char AsciiLower(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

// Eight bytes of a text at once, the first the highest, so that two words compare as their bytes do one by one.
constexpr quint64 kEveryByte = 0x0101010101010101ULL;
constexpr quint64 kHighBits = 0x8080808080808080ULL;

quint64 Word(const unsigned char* p) { return qFromBigEndian<quint64>(p); }

// Each capital of eight plain ASCII bytes made small, as AsciiLower does byte by byte: a byte's top bit after the
// addition says whether it is at least 'A', or beyond 'Z', without a carry into its neighbour.
quint64 AsciiLowerWord(quint64 w) {
    // Holds only for bytes below 0x80, so the caller tests the high bits first. "A" is 0x41 + 0x3F
    // = 0x80, which sets the top bit, and "Z" is 0x5A + 0x25 = 0x7F, which does not yet count as
    // beyond. Moving the remaining 0x80 down two places gives 0x20, the step from a capital to its
    // small letter.
    const quint64 fromA = (w + (0x80 - 'A') * kEveryByte) & kHighBits;
    const quint64 beyondZ = (w + (0x80 - 'Z' - 1) * kEveryByte) & kHighBits;
    return w | ((fromA & ~beyondZ) >> 2);
}

// SQLite orders and looks up entries of an index through its collation, so an index built with
// this one relies on the same answer for the same pair. A change to the order calls for a REINDEX
// of such indexes.
int CompareServerText(void*, int n1, const void* p1, int n2, const void* p2) {
    const auto* a = static_cast<const unsigned char*>(p1);
    const auto* b = static_cast<const unsigned char*>(p2);
    while (n1 > 0 && a[n1 - 1] == ' ') --n1;
    while (n2 > 0 && b[n2 - 1] == ' ') --n2;
    const int n = std::min(n1, n2);
    // Keys and names are plain ASCII nearly always: eight bytes at a time while both are, byte by byte from the
    // first word that holds anything else.
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const quint64 wa = Word(a + i), wb = Word(b + i);
        // Tested before any folding, because AsciiLowerWord would carry between bytes that have
        // the top bit set. The loop below then takes up the same eight bytes.
        if ((wa | wb) & kHighBits) break;
        if (wa == wb) continue;
        const quint64 la = AsciiLowerWord(wa), lb = AsciiLowerWord(wb);
        if (la != lb) return la < lb ? -1 : 1;
    }
    // Everything before i is plain ASCII in both texts, so i stands at the start of a character on
    // each side and CompareUnicode can decode from there. This loop also handles the last bytes
    // that don't fill a word.
    for (; i < n; ++i) {
        const unsigned char ca = a[i], cb = b[i];
        if (ca == cb && ca < 0x80) continue;
        // The texts agree up to here in plain letters, so the rest decides.
        if ((ca | cb) & 0x80) return CompareUnicode(a + i, n1 - i, b + i, n2 - i);
        const unsigned char la = AsciiLower(ca), lb = AsciiLower(cb);
        if (la != lb) return la < lb ? -1 : 1;
    }
    // One is the other's beginning: the shorter sorts first, whatever the longer's rest.
    return n1 == n2 ? 0 : n1 < n2 ? -1 : 1;
}

// LIKE as the server matches: letters without regard to case over all of Unicode, "%" and "_", "[a-c]" and "[^a-c]"
// sets, the ESCAPE character before a literal; trailing blanks of the text matched are ignored.
template <typename Ch, typename FoldChar>
class LikeMatcher {
public:
    // Keeps pointers into the pattern, not a copy, so the pattern must outlive the matcher. An
    // escape of -1 means none, since no folded character is negative.
    LikeMatcher(const Ch* p, const Ch* pe, int escape, FoldChar fold) : p_(p), pe_(pe), escape_(escape), fold_(fold) {}

    bool Matches(const Ch* s, const Ch* se) const {
        // The text is tried with its blanks first, because a pattern may ask for them: "ab "
        // matches the pattern "ab " as it stands, and the pattern "ab" only after the cut.
        if (Match(s, se)) return true;
        const Ch* trimmed = se;
        while (trimmed > s && trimmed[-1] == Ch(u' ')) --trimmed;
        return trimmed != se && Match(s, trimmed);
    }

private:
    // One pattern element at p that takes one character: its length in the pattern, and whether it takes c.
    qsizetype Single(const Ch* p, int c, bool* takes) const {
        // The pattern's character is folded before it is compared with the escape, so the escape
        // must be handed in folded the same way.
        const int pc = fold_(*p);
        if (pc == escape_ && p + 1 < pe_) {
            *takes = fold_(p[1]) == c;
            return 2;
        }
        if (pc == '_') {
            *takes = true;
            return 1;
        }
        if (pc == '[') {
            // A "]" straight after "[" or "[^" is a member of the set and does not close it. A "-"
            // makes a range only with a character other than "]" after it, so in "[a-]" it is an
            // ordinary member.
            const Ch* q = p + 1;
            const bool negated = q < pe_ && *q == Ch(u'^');
            if (negated) ++q;
            const Ch* first = q;
            bool in = false;
            for (; q < pe_ && (*q != Ch(u']') || q == first); ++q) {
                const int lo = fold_(*q);
                if (q + 2 < pe_ && q[1] == Ch(u'-') && q[2] != Ch(u']')) {
                    const int hi = fold_(q[2]);
                    in = in || (c >= lo && c <= hi);
                    q += 2;
                } else {
                    in = in || c == lo;
                }
            }
            if (q < pe_) { // a closed set; an open "[" is a letter
                *takes = in != negated;
                return q + 1 - p;
            }
        }
        *takes = pc == c;
        return 1;
    }

    // "%" runs back to the last one seen when a later element fails: each element takes one character.
    bool Match(const Ch* s, const Ch* se) const {
        const Ch* p = p_;
        const Ch* starP = nullptr;
        const Ch* starS = nullptr;
        while (s < se) {
            if (p < pe_ && *p == Ch(u'%')) {
                while (p < pe_ && *p == Ch(u'%')) ++p;
                // Remembers the place after the "%" and the text position from which it has taken
                // nothing so far; matching goes on as if it stood for no characters.
                starP = p;
                starS = s;
                continue;
            }
            bool takes = false;
            if (p < pe_) {
                const qsizetype len = Single(p, fold_(*s), &takes);
                if (takes) {
                    p += len;
                    ++s;
                    continue;
                }
            }
            // Without a "%" to fall back on, a mismatch is final. Otherwise the "%" takes one
            // character more and the rest is tried again: "%ab" on "aab" fails at the second "a",
            // restarts there and matches.
            if (!starP) return false;
            p = starP;
            s = ++starS;
        }
        while (p < pe_ && *p == Ch(u'%')) ++p;
        // With the text used up, only "%" may be left in the pattern, since each other element
        // needs a character. Empty text thus matches "%" or an empty pattern, but not "_".
        return p == pe_;
    }

    const Ch* p_;
    const Ch* pe_;
    int escape_;
    FoldChar fold_;
};

bool IsAscii(const unsigned char* s, int n) {
    for (int i = 0; i < n; ++i)
        if (s[i] & 0x80) return false;
    return true;
}

// UPPER and LOWER over all of Unicode, as the server's; SQLite's own change ASCII letters only.
void ChangeCase(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const bool upper = sqlite3_user_data(ctx) != nullptr;
    const auto* s = sqlite3_value_text(argv[0]);
    const int n = sqlite3_value_bytes(argv[0]);
    // Non-ASCII text goes through Qt, where the result may differ in length from the source, as
    // "ß" becomes "SS" in capitals. The ASCII path below changes bytes one for one, so n still
    // holds for the result.
    if (!IsAscii(s, n)) return ResultText(ctx, upper ? Text(argv[0]).toUpper() : Text(argv[0]).toLower());
    QByteArray out(reinterpret_cast<const char*>(s), n);
    for (char& c : out) {
        if (upper && c >= 'a' && c <= 'z') c = char(c - ('a' - 'A'));
        else if (!upper) c = char(AsciiLower(static_cast<unsigned char>(c)));
    }
    sqlite3_result_text(ctx, out.constData(), n, SQLITE_TRANSIENT);
}

void Like(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL ||
        (argc > 2 && sqlite3_value_type(argv[2]) == SQLITE_NULL))
        return sqlite3_result_null(ctx);
    // SQLite turns "x LIKE y" into like(y, x), so the pattern is the first argument and the text
    // the second.
    const auto* pattern = sqlite3_value_text(argv[0]);
    const int patternBytes = sqlite3_value_bytes(argv[0]);
    const auto* text = sqlite3_value_text(argv[1]);
    const int textBytes = sqlite3_value_bytes(argv[1]);
    int escape = -1;
    QString escapeText;
    if (argc > 2) {
        escapeText = Text(argv[2]);
        if (escapeText.size() != 1)
            return sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
    }
    // The pattern, the text and the escape must all be ASCII for the byte matcher; otherwise "_"
    // would take one byte of a longer character instead of the whole.
    const bool ascii = IsAscii(pattern, patternBytes) && IsAscii(text, textBytes) &&
                       (escapeText.isEmpty() || escapeText[0].unicode() < 0x80);
    if (ascii) {
        if (!escapeText.isEmpty()) escape = AsciiLower(static_cast<unsigned char>(escapeText[0].unicode()));
        const auto fold = [](unsigned char c) { return int(AsciiLower(c)); };
        const LikeMatcher<unsigned char, decltype(fold)> m(pattern, pattern + patternBytes, escape, fold);
        return sqlite3_result_int(ctx, m.Matches(text, text + textBytes) ? 1 : 0);
    }
    // Each side folded whole, so a letter whose folding differs by context folds the same in both.
    const QString p = Text(argv[0]).toCaseFolded(), s = Text(argv[1]).toCaseFolded();
    if (!escapeText.isEmpty()) escape = escapeText.toCaseFolded()[0].unicode();
    const auto fold = [](QChar c) { return int(c.unicode()); };
    const LikeMatcher<QChar, decltype(fold)> m(p.constData(), p.constData() + p.size(), escape, fold);
    sqlite3_result_int(ctx, m.Matches(s.constData(), s.constData() + s.size()) ? 1 : 0);
}

} // namespace

int DateFirst() { return dateFirst; }
// A day outside 1 to 7 sets Sunday, the starting value, so the weekday sum in DatePart stays
// within its range.
void SetDateFirst(int day) { dateFirst = day >= 1 && day <= 7 ? day : 7; }

// Name and argument count together identify an entry, with case ignored: registering the same pair
// again replaces the function, while the same name with another count adds an overload.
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
    // Deterministic tells SQLite that equal arguments give equal results, so it may work out a
    // call with constant arguments just once. GETDATE, HOST_NAME and TSQL_DATEFIRST are registered
    // without it, since their answers come from outside their arguments.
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
        {"LIKE", 2, Like, nullptr, true},
        {"LIKE", 3, Like, nullptr, true},
        {"UPPER", 1, ChangeCase, reinterpret_cast<void*>(1), true},
        {"LOWER", 1, ChangeCase, nullptr, true},
    };
    // SQLite tells functions apart by name and argument count, which is why CHARINDEX,
    // TSQL_CONVERT and LIKE each have two rows. Registering LIKE, UPPER and LOWER replaces
    // SQLite's own on this connection only.
    for (const auto& d : defs)
        sqlite3_create_function_v2(h, d.name, d.args, d.deterministic ? pure : flags, d.data, d.fn, nullptr, nullptr,
                                   nullptr);
    sqlite3_create_collation_v2(h, kServerCollation, SQLITE_UTF8, nullptr, CompareServerText, nullptr);
    // Ownership of the new callback passes to SQLite along with DeleteCurrent, which it also calls
    // if the registration fails, so nothing here may delete it.
    sqlite3_create_function_v2(h, "DB_NAME", 0, flags, new std::function<QString()>(std::move(currentDatabase)),
                               DbName, nullptr, nullptr, DeleteCurrent);
    // Extras are registered without the deterministic flag, because nothing tells whether a
    // supplied function depends on its arguments alone.
    for (auto& e : Extras())
        sqlite3_create_function_v2(h, e.name.toUtf8().constData(), e.argCount, flags, &e, CallExtra, nullptr, nullptr,
                                   nullptr);
}

} // namespace db::embedded
