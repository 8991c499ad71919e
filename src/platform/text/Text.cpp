/*
 * Converts dates, times and numbers to and from text. Dates in the stored form are read by
 * position, other forms by pattern, and the date-times made here are in UTC so that no time zone
 * shifts them. The formatters write digits into small buffers instead of parsing a format string.
 * Amount formatting, Round and CCur share one rounding on decimal digits, not on the binary value.
 * CDbl demands that the whole text is a number, while Val reads the number a text begins with;
 * results out of range throw Overflow.
 */
#include "platform/text/Text.h"
#include "platform/text/ZoneFree.h"

#include <charconv>

#include <QRegularExpression>
#include <QVarLengthArray>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace text {

namespace {

// Two digits of a number below 100 into `out`.
char16_t* twoDigits(char16_t* out, int value) {
    *out++ = char16_t(u'0' + value / 10 % 10);
    *out++ = char16_t(u'0' + value % 10);
    // Points past the second digit, so one call's result is where the next one writes.
    return out;
}

// A time in the form every date is stored in, "yyyy-MM-dd", "yyyy-MM-dd hh:mm:ss" or "yyyy-MM-dd hh:mm:ss.zzz",
// read by position; false for any other text or an impossible date.
struct StoredParts {
    // A text without a time leaves the time's parts at zero, which is midnight.
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millis = 0;
};
// The parts may be half filled when it returns false, so they count only after true.
bool readStoredParts(QStringView text, StoredParts* p) {
    const qsizetype n = text.size();
    // These are the lengths of the three forms. The check also keeps every position read below
    // inside the text.
    if (n != 10 && n != 19 && n != 23) return false;
    const QChar* c = text.data();
    auto number = [c](int from, int digits, int* value) {
        int v = 0;
        for (int i = from; i < from + digits; ++i) {
            // Only the ASCII digits pass; digits of other scripts are refused.
            if (c[i] < u'0' || c[i] > u'9') return false;
            v = v * 10 + (c[i].unicode() - u'0');
        }
        *value = v;
        return true;
    };
    if (!number(0, 4, &p->year) || c[4] != u'-' || !number(5, 2, &p->month) || c[7] != u'-' ||
        !number(8, 2, &p->day))
        return false;
    if (n >= 19 && (c[10] != u' ' || !number(11, 2, &p->hour) || c[13] != u':' || !number(14, 2, &p->minute) ||
                    c[16] != u':' || !number(17, 2, &p->second)))
        return false;
    if (n == 23 && (c[19] != u'.' || !number(20, 3, &p->millis))) return false;
    // The shape alone would let 2023-02-30 through.
    return QDate::isValid(p->year, p->month, p->day) && QTime::isValid(p->hour, p->minute, p->second, p->millis);
}

// The digits and separators written into a buffer, copied as they stand (they need no decoding).
QString Made(const char16_t* from, const char16_t* to) {
    // QChar and char16_t are both one 16-bit unit, so the buffer can be read as either.
    return QString(reinterpret_cast<const QChar*>(from), to - from);
}

// "mm/dd/yyyy" into `out`; grids format thousands of dates, so no format string is parsed for each.
char16_t* dateDigits(char16_t* out, int year, int month, int day) {
    // Two pairs of digits cannot hold such a year. The text made here may be longer than ten
    // characters, and the callers' buffers leave room for it.
    if (year < 0 || year > 9999) {
        const QString text = QString::asprintf("%02d/%02d/%04d", month, day, year);
        for (const QChar c : text) *out++ = c.unicode();
        return out;
    }
    out = twoDigits(out, month);
    *out++ = u'/';
    out = twoDigits(out, day);
    *out++ = u'/';
    // 2024 is written as 20 and 24.
    out = twoDigits(out, year / 100);
    return twoDigits(out, year % 100);
}
char16_t* dateDigits(char16_t* out, const QDate& date) {
    int year, month, day;
    date.getDate(&year, &month, &day);
    return dateDigits(out, year, month, day);
}

// "hh:mm[:ss] AM/PM" into `out`.
char16_t* twelveHourDigits(char16_t* out, int hour, int minute, int second, bool seconds) {
    // Hours 0 and 12 both show as 12, and hour 13 shows as 1.
    out = twoDigits(out, hour % 12 == 0 ? 12 : hour % 12);
    *out++ = u':';
    out = twoDigits(out, minute);
    if (seconds) {
        *out++ = u':';
        out = twoDigits(out, second);
    }
    *out++ = u' ';
    *out++ = hour < 12 ? u'A' : u'P';
    *out++ = u'M';
    return out;
}
char16_t* twelveHourDigits(char16_t* out, const QTime& time, bool seconds) {
    return twelveHourDigits(out, time.hour(), time.minute(), time.second(), seconds);
}

QString twelveHour(const QTime& time, bool seconds) {
    // The longest text, "hh:mm:ss AM", takes 11 characters.
    char16_t buf[16];
    return Made(buf, twelveHourDigits(buf, time, seconds));
}

// A time from its parts; with AM/PM the hour runs 1..12, without it 0..23.
std::optional<QTime> makeTime(const QString& hour, const QString& minute, const QString& second, const QString& half,
                              const QString& millis = {}) {
    int h = hour.toInt();
    const int m = minute.toInt();
    const int s = second.isEmpty() ? 0 : second.toInt();
    // The digits are a decimal fraction, not a count: "5" is 500 milliseconds, and "1239" is cut
    // to 123.
    const int ms = millis.isEmpty() ? 0 : millis.leftJustified(3, u'0').left(3).toInt();
    if (!half.isEmpty()) {
        if (h < 1 || h > 12) return std::nullopt;
        // 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13.
        h = h % 12 + (half.toUpper() == u"PM" ? 12 : 0);
    }
    QTime time(h, m, s, ms);
    // Refuses what the patterns let through, such as minute 75.
    if (!time.isValid()) return std::nullopt;
    return time;
}

// The number as the 15 significant decimal digits the original platform shows, rounded to `decimals` places.
// Gives the digits of |value| * 10^decimals; `halfEven` picks the rounding of an exact half.
struct Rounded {
    // Stays false when the value rounds to zero.
    bool negative = false;
    std::string scaled; // |value| * 10^decimals as decimal digits, at least decimals + 1 of them
};

// Writes the value with 15 significant digits and rounds that text. 1.005 to two places gives the
// digits 1005 and then zeros, an exact half, although the double itself lies slightly beside it:
// 101 when halves go up, 100 when they go to even.
Rounded roundDecimal(double value, int decimals, bool halfEven) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    const std::string form(buf);
    // The digit before the point and the 14 after it, without the point.
    std::string digits = form.substr(0, 1) + form.substr(2, 14);
    const int exponent = std::stoi(form.substr(form.find('e') + 1));
    // How many of the digits stay: those before the decimal point plus the decimals. For 1.005 and
    // two places it is 0 + 1 + 2 = 3.
    const int keep = exponent + 1 + decimals;

    std::string kept;
    bool up = false;
    if (keep >= 15) {
        // All 15 digits stay, and zeros fill the places beyond them.
        kept = digits + std::string(keep - 15, '0');
    } else if (keep >= 0) {
        // With `keep` at 0 no digit stays, but the first one can still round up: 0.006 to two
        // places becomes 1, which is 0.01. Below 0 the value is under a tenth of the last place
        // and becomes zero.
        kept = digits.substr(0, keep);
        const char next = digits[keep];
        const bool restNonZero = digits.find_first_not_of('0', keep + 1) != std::string::npos;
        const bool lastOdd = !kept.empty() && (kept.back() - '0') % 2 == 1;
        // To even, an exact half goes up only when the last kept digit is odd; otherwise a 5
        // always goes up.
        up = halfEven ? (next > '5' || (next == '5' && (restNonZero || lastOdd))) : next >= '5';
    }
    if (up) {
        // The carry runs left through the nines: 999 becomes 000 and then gets a 1 in front.
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[i] == '9')
            kept[i--] = '0';
        if (i >= 0)
            ++kept[i];
        else
            kept.insert(kept.begin(), '1');
    }
    // Guarantees at least one digit before the decimals, which FormatNumber relies on when it
    // splits from the end: 5 with two decimals becomes 005.
    if (static_cast<int>(kept.size()) < decimals + 1) kept.insert(0, decimals + 1 - kept.size(), '0');
    Rounded result;
    result.scaled = kept;
    // -0.001 at two places is plain zero, without a minus sign.
    result.negative = value < 0 && kept.find_first_not_of('0') != std::string::npos;
    return result;
}

double toDouble(const Rounded& r, int decimals) {
    // Reads text such as "101e-2", which gives the double nearest to 1.01.
    const std::string text = (r.negative ? "-" : "") + r.scaled + "e-" + std::to_string(decimals);
    return std::strtod(text.c_str(), nullptr);
}

// "&H" / "&O" numbers: up to 16 bits they are signed 16-bit values, up to 32 bits signed 32-bit values.
std::optional<double> radixNumber(const QString& digits, int radix, bool wholeText) {
    quint64 value = 0;
    int used = 0;
    for (QChar c : digits) {
        const char16_t u = QChar(c).toUpper().unicode();
        // 99 is above both radixes, so any other character counts as no digit.
        const int d = (u >= '0' && u <= '9') ? u - '0' : (u >= 'A' && u <= 'F') ? u - 'A' + 10 : 99;
        // In strict reading a wrong character refuses the text; otherwise the digits before it
        // count.
        if (d >= radix) {
            if (wholeText) return std::nullopt;
            break;
        }
        value = value * radix + d;
        // Checked after each digit, so the 64-bit value cannot wrap around however long the text
        // is.
        if (value > 0xFFFFFFFFull) throw Overflow();
        ++used;
    }
    if (wholeText && used == 0) return std::nullopt;
    // &HFFFF is -1, while &H10000 is 65536 and &HFFFFFFFF is -1 again.
    if (value <= 0xFFFF) return static_cast<qint16>(static_cast<quint16>(value));
    return static_cast<qint32>(static_cast<quint32>(value));
}

// Nothing comes back when the text has no prefix. A prefix with unreadable digits gives NaN in
// strict reading and 0 otherwise, so a caller can tell the two cases apart.
std::optional<double> radixPrefixed(const QString& text, bool wholeText) {
    if (text.size() < 2 || text[0] != u'&') return std::nullopt;
    const QChar kind = text[1].toUpper();
    if (kind == u'H') return radixNumber(text.mid(2), 16, wholeText).value_or(wholeText ? NAN : 0);
    if (kind == u'O') return radixNumber(text.mid(2), 8, wholeText).value_or(wholeText ? NAN : 0);
    return std::nullopt;
}

// Refuses NaN as well as the infinities.
double checkedFinite(double value) {
    if (!std::isfinite(value)) throw Overflow();
    return value;
}

} // namespace

// ---- Dates and times ----

QDateTime ZoneFree(const QDate& date, const QTime& time) { return QDateTime(date, time, Qt::UTC); }

// Keeps the date and the clock time as they stand and converts nothing: 08:00 local time becomes
// 08:00 UTC.
QDateTime ZoneFree(const QDateTime& dateTime) {
    if (dateTime.timeSpec() == Qt::UTC) return dateTime;
    if (dateTime.isNull()) return {};
    return QDateTime(dateTime.date(), dateTime.time(), Qt::UTC);
}

// Both ends are included. An invalid date orders before the first one and is not storable.
bool Storable(const QDate& date) { return date >= QDate(1753, 1, 1) && date <= QDate(9999, 12, 31); }

// Writes the longest of the three forms that readStoredParts takes, milliseconds included; an
// invalid date or time gives a null string.
QString StoredText(const QDateTime& dateTime) {
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    if (!date.isValid() || !time.isValid()) return QString();
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d.%03d", date.year(), date.month(), date.day(),
                             time.hour(), time.minute(), time.second(), time.msec());
}

QString FormatDate(const QDate& date) {
    if (!date.isValid()) return QString();
    char16_t buf[32];
    return Made(buf, dateDigits(buf, date));
}

QString FormatDate(const QDateTime& dateTime) {
    return dateTime.isValid() ? FormatDate(dateTime.date()) : QString();
}

QString FormatDateTime(const QDateTime& dateTime) {
    return dateTime.isValid() ? FormatDateTime(dateTime.date(), dateTime.time()) : QString();
}

QString FormatDateTime(const QDate& date, const QTime& time) {
    if (!date.isValid() || !time.isValid()) return QString();
    // A four-digit year needs 22 characters; the rest is room for longer years.
    char16_t buf[48];
    char16_t* out = dateDigits(buf, date);
    *out++ = u' ';
    out = twelveHourDigits(out, time, true);
    return Made(buf, out);
}

QString FormatTime(const QTime& time) {
    return time.isValid() ? twelveHour(time, true) : QString();
}

QString FormatTime(const QDateTime& dateTime) {
    return dateTime.isValid() ? FormatTime(dateTime.time()) : QString();
}

QString FormatShortTime(const QTime& time) {
    return time.isValid() ? twelveHour(time, false) : QString();
}

QString FormatShortTime(const QDateTime& dateTime) {
    return dateTime.isValid() ? FormatShortTime(dateTime.time()) : QString();
}

// Leaves `date` and `time` untouched when the text is not in the stored form.
bool ReadStoredDateTime(const QString& text, QDate* date, QTime* time) {
    StoredParts p;
    if (!readStoredParts(text, &p)) return false;
    *date = QDate(p.year, p.month, p.day);
    *time = QTime(p.hour, p.minute, p.second, p.millis);
    return true;
}

// "2024-03-05 14:07:09" becomes "03/05/2024 02:07:09 PM". Milliseconds are checked but not shown,
// and other text gives a null string.
QString StoredDateTimeText(QStringView stored) {
    StoredParts p;
    if (!readStoredParts(stored, &p)) return QString();
    // "MM/dd/yyyy hh:mm:ss AM": the date's digits, the minutes and the seconds stand in the stored text as shown,
    // and are copied into the text made for them; only the hour is written anew.
    const char16_t* c = stored.utf16();
    // Ten characters of date, a blank and eleven of time. The string starts uninitialized, so the
    // steps below must write exactly 22.
    QString shown(22, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(shown.data());
    const auto copy = [&out, c](int from, int count) {
        for (int i = from; i < from + count; ++i) *out++ = c[i];
    };
    copy(5, 2);
    *out++ = u'/';
    copy(8, 2);
    *out++ = u'/';
    copy(0, 4);
    *out++ = u' ';
    out = twoDigits(out, p.hour % 12 == 0 ? 12 : p.hour % 12);
    // The positions of the minutes and the seconds in the stored text. A date alone has neither
    // and shows 12:00:00 AM.
    for (int from : {14, 17}) {
        *out++ = u':';
        if (stored.size() >= 19) {
            copy(from, 2);
        } else {
            *out++ = u'0';
            *out++ = u'0';
        }
    }
    *out++ = u' ';
    *out++ = p.hour < 12 ? u'A' : u'P';
    *out++ = u'M';
    return shown;
}

QDateTime StoredDateTime(const QString& text) {
    QDate date;
    QTime time;
    return ReadStoredDateTime(text, &date, &time) ? ZoneFree(date, time) : QDateTime();
}

// Tries the stored form, then month/day/year with an optional time and AM/PM, then year-month-day.
// Text that fits none of them, or names an impossible date or time, gives nothing.
std::optional<QDateTime> ParseDateTime(const QString& text) {
    // Grids show thousands of stored dates: their one form is read without a pattern. A zone-free value written out
    // whole (a date value handed on as text) ends in "Z", which names no zone of the station's.
    if (const QDateTime stored = StoredDateTime(text); stored.isValid()) return stored;
    static const QRegularExpression us(QString::fromLatin1(R"(^\s*([0-9]{1,2})/([0-9]{1,2})/([0-9]{4}))"
                                                           R"((?:\s+([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?)"
                                                           R"(\s*([AaPp][Mm])?)?\s*$)"));
    static const QRegularExpression iso(QString::fromLatin1(R"(^\s*([0-9]{4})[-/]([0-9]{1,2})[-/]([0-9]{1,2}))"
                                                            R"((?:[ T]([0-9]{1,2}):([0-9]{2}))"
                                                            R"((?::([0-9]{2})(?:\.([0-9]+))?)?Z?)?\s*$)"));

    QDate date;
    QString hour, minute, second, half, millis;
    if (const auto m = us.match(text); m.hasMatch()) {
        date = QDate(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
        hour = m.captured(4), minute = m.captured(5), second = m.captured(6), half = m.captured(7);
    } else if (const auto m = iso.match(text); m.hasMatch()) {
        date = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        hour = m.captured(4), minute = m.captured(5), second = m.captured(6), millis = m.captured(7);
    } else {
        return std::nullopt;
    }
    // The patterns count digits only, so 02/30/2024 gets this far.
    if (!date.isValid()) return std::nullopt;
    // A group that took no part in the match is empty, so an empty hour means a date alone.
    if (hour.isEmpty()) return ZoneFree(date);
    const auto time = makeTime(hour, minute, second, half, millis);
    if (!time) return std::nullopt;
    return ZoneFree(date, *time);
}

std::optional<QDate> ParseDate(const QString& text) {
    const auto dateTime = ParseDateTime(text);
    if (!dateTime) return std::nullopt;
    return dateTime->date();
}

std::optional<QTime> ParseTime(const QString& text) {
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?\s*([AaPp][Mm])?\s*$)"));
    const auto m = re.match(text);
    if (!m.hasMatch()) return std::nullopt;
    // "2:30 PM" gives 14:30; "14:30 PM" is refused, because a half of the day needs an hour from 1
    // to 12.
    return makeTime(m.captured(1), m.captured(2), m.captured(3), m.captured(4));
}

// ---- Amounts ----

QString FormatNumber(double value, QStringView pattern) {
    if (!std::isfinite(value)) return QString();
    const qsizetype point = pattern.indexOf(u'.');
    const QStringView whole = point < 0 ? pattern : pattern.left(point);
    const QStringView fraction = point < 0 ? QStringView() : pattern.mid(point + 1);

    const bool grouping = whole.contains(u',');
    const qsizetype firstZero = whole.indexOf(u'0');
    // From the first 0 on, every placeholder demands a digit: "#,##0" asks for one and "0,000" for
    // four.
    const int minWhole = firstZero < 0 ? 0 : int(whole.mid(firstZero).count(u'0') + whole.mid(firstZero).count(u'#'));
    const int maxDecimals = int(fraction.count(u'#') + fraction.count(u'0'));
    const qsizetype lastZero = fraction.lastIndexOf(u'0');
    // Decimals up to the last 0 are always shown, those after it only when they are not trailing
    // zeros: "0.0#" shows one or two.
    const int minDecimals =
        lastZero < 0 ? 0 : int(fraction.left(lastZero + 1).count(u'#') + fraction.left(lastZero + 1).count(u'0'));

    // Halves go away from zero here, unlike in Round.
    const Rounded r = roundDecimal(value, maxDecimals, false);
    QString wholeDigits = QString::fromStdString(r.scaled.substr(0, r.scaled.size() - maxDecimals));
    QString decimals = QString::fromStdString(r.scaled.substr(r.scaled.size() - maxDecimals));

    // Strips all leading zeros, then fills up to the pattern's minimum: 0.5 is "0.50" with "0.00"
    // but ".50" with "#.00".
    while (!wholeDigits.isEmpty() && wholeDigits.front() == u'0')
        wholeDigits.remove(0, 1);
    if (wholeDigits.size() < minWhole) wholeDigits.prepend(QString(minWhole - wholeDigits.size(), u'0'));
    if (grouping)
        for (qsizetype i = wholeDigits.size() - 3; i > 0; i -= 3)
            wholeDigits.insert(i, u',');
    while (decimals.size() > minDecimals && decimals.back() == u'0')
        decimals.chop(1);

    QString result = r.negative ? QStringLiteral("-") : QString();
    result += wholeDigits;
    // The pattern's point stays even when no decimals are left: 5 with "0.##" gives "5.".
    if (point >= 0) result += u'.' + decimals;
    return result;
}

QString FormatNumber(const QString& value, QStringView pattern) {
    // Text that is not a number comes back as it is.
    return IsNumeric(value) ? FormatNumber(CDbl(value), pattern) : value;
}

// ---- Numeric conversions ----

double Round(double value, int digits) {
    if (digits < 0) throw std::invalid_argument("Invalid procedure call or argument");
    if (!std::isfinite(value)) return value;
    // Halves go to the even digit: 2.5 becomes 2 and 3.5 becomes 4.
    return toDouble(roundDecimal(value, digits, true), digits);
}

qint16 CInt(double value) {
    const double r = std::nearbyint(checkedFinite(value)); // the default rounding mode sends halves to even
    // The range is checked after rounding: 32767.4 passes as 32767, while 32767.5 becomes 32768
    // and overflows.
    if (r < std::numeric_limits<qint16>::min() || r > std::numeric_limits<qint16>::max()) throw Overflow();
    return static_cast<qint16>(r);
}

qint32 CLng(double value) {
    const double r = std::nearbyint(checkedFinite(value));
    if (r < std::numeric_limits<qint32>::min() || r > std::numeric_limits<qint32>::max()) throw Overflow();
    return static_cast<qint32>(r);
}

double CCur(double value) {
    // An amount keeps four decimals, with halves to even, and its limit is checked on the rounded
    // value.
    const double r = Round(checkedFinite(value), 4);
    if (std::fabs(r) > 922337203685477.5807) throw Overflow();
    return r;
}

double CDbl(const QString& value) {
    if (!IsNumeric(value)) throw TypeMismatch();
    const QString t = value.trimmed();
    // Comes before the letters are replaced, since D is a digit in &HFD but an exponent mark in
    // 1D3.
    if (const auto radix = radixPrefixed(t, true)) return *radix;
    QString plain = t;
    // Group commas go and both exponent letters become e: "1,234.50" reads as 1234.5 and "1D3" as
    // 1000.
    plain.remove(u',').replace(u'd', u'e').replace(u'D', u'e');
    return checkedFinite(plain.toDouble());
}

qint16 CInt(const QString& value) {
    return CInt(CDbl(value));
}
qint32 CLng(const QString& value) {
    return CLng(CDbl(value));
}
double CCur(const QString& value) {
    return CCur(CDbl(value));
}

// Reads as far as the text makes sense and gives 0 when it does not begin with a number: "12
// 34abc" is 1234, and "1,234" is 1, because the comma ends the run.
double Val(const QString& text) {
    // Blanks, tabs and line breaks anywhere are skipped. Every priced row and report total asks this: the leading run
    // of a figure's letters is gathered in ASCII without copying the text, and read without a pattern.
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    QVarLengthArray<char, 64> t;
    for (const QChar c : text) {
        if (blank(c)) continue;
        if (t.isEmpty() && c == u'&') {
            // Only an ampersand as the first character that is not blank starts a radix number,
            // which is then read up to its first wrong digit: "&H1F" gives 31.
            QString stripped = text;
            stripped.removeIf(blank);
            return radixPrefixed(stripped, false).value_or(0);
        }
        // The code is compared with 128 before it is narrowed to a char, so that no other
        // character can pass for an ASCII one. This gathers candidates only; their order is
        // checked below.
        if (c.unicode() >= 128 || !QByteArrayView("0123456789+-.eEdD").contains(char(c.unicode()))) break;
        t.append(char(c.unicode()));
    }
    const qsizetype n = t.size();
    // Moves `at` past the digits and returns how many there were.
    const auto digitsAt = [&](qsizetype& at) {
        const qsizetype start = at;
        while (at < n && t[at] >= '0' && t[at] <= '9')
            ++at;
        return at - start;
    };
    qsizetype i = 0;
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    qsizetype mantissa = digitsAt(i);
    if (i < n && t[i] == '.') {
        ++i;
        mantissa += digitsAt(i);
    }
    // A sign, a point or an exponent without a digit before it is no number.
    if (mantissa == 0) return 0;
    // Marks the end of the part that is valid so far. The exponent joins it only when it has
    // digits: "12e" stays 12, and "5-3" is 5.
    qsizetype end = i;
    if (i < n && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
        qsizetype e = i + 1;
        if (e < n && (t[e] == '+' || t[e] == '-')) ++e;
        if (digitsAt(e) > 0) {
            // std::from_chars knows only e as the exponent mark, so "1D2" is read as 1e2.
            t[i] = 'e';
            end = e;
        }
    }
    // The reader takes no plus sign; a figure beyond a double's range is read as Qt reads it (an overflow, or 0).
    const qsizetype from = t[0] == '+' ? 1 : 0;
    double value = 0;
    const auto [at, error] = std::from_chars(t.data() + from, t.data() + end, value);
    if (error != std::errc() || at != t.data() + end)
        value = QString::fromLatin1(t.data() + from, end - from).toDouble();
    return checkedFinite(value);
}

// Commas may stand anywhere after the first digit of the whole part, so "1,2,3" counts as a
// number; blanks are allowed only around it.
bool IsNumeric(const QString& text) {
    static const QRegularExpression decimal(
        QStringLiteral(R"(^[+-]?(?:[0-9][0-9,]*(?:\.[0-9]*)?|\.[0-9]+)(?:[eEdD][+-]?[0-9]+)?$)"));
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    if (t.startsWith(u'&')) {
        try {
            const auto radix = radixPrefixed(t, true);
            return radix && !std::isnan(*radix);
        } catch (const Overflow&) {
            // A radix number beyond 32 bits is simply not numeric, so CDbl answers it with a type
            // mismatch, not an overflow.
            return false;
        }
    }
    return decimal.match(t).hasMatch();
}

// Puts a backslash before each character that has a meaning in a LIKE pattern, and before the
// backslash itself: "50%" becomes "50\%". The statement must use the backslash as its escape
// character.
QString EscapeLike(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_' || c == u'[') out += u'\\';
        out += c;
    }
    return out;
}

// Takes off blanks only; tabs and line breaks stay, which QString::trimmed would remove.
QString Trim(const QString& text) {
    qsizetype start = 0, end = text.size();
    while (start < end && text[start] == u' ')
        ++start;
    while (end > start && text[end - 1] == u' ')
        --end;
    return text.mid(start, end - start);
}

} // namespace text
