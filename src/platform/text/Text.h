#pragma once
// The formats and conversions the station relies on, so that every window shows dates and money alike and
// converts numbers with the rounding the hospital's existing data was produced with.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>
#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>

namespace text {

// A number that does not fit the conversion's type.
class Overflow : public std::overflow_error {
public:
    Overflow() : std::overflow_error("Overflow") {}
};

// A text that is not a number where a number is required.
class TypeMismatch : public std::invalid_argument {
public:
    TypeMismatch() : std::invalid_argument("Type mismatch") {}
};

// ---- Dates and times. An invalid value formats as empty text. ----

QString FormatDate(const QDate& date);              // "mm/dd/yyyy"
QString FormatDate(const QDateTime& dateTime);      // "mm/dd/yyyy", the time of day dropped
QString FormatDateTime(const QDateTime& dateTime);  // "mm/dd/yyyy hh:mm:ss AM/PM"
QString FormatDateTime(const QDate& date, const QTime& time); // the same, of a day and a time of day
QString FormatTime(const QTime& time);              // "hh:mm:ss AM/PM"
QString FormatTime(const QDateTime& dateTime);      // "hh:mm:ss AM/PM"
QString FormatShortTime(const QTime& time);         // "hh:mm AM/PM"
QString FormatShortTime(const QDateTime& dateTime); // "hh:mm AM/PM"

// Reads the texts above back ("m/d/yyyy", optionally followed by "h:mm[:ss]" with or without AM/PM) and the
// database's ISO texts ("yyyy-MM-dd[ HH:mm:ss[.zzz]]", also with "/" or "T"). A date alone means midnight.
// The form every date is stored in, "yyyy-MM-dd", "yyyy-MM-dd hh:mm:ss" or "yyyy-MM-dd hh:mm:ss.zzz", read by
// position; invalid for any other text (or an impossible date), which the general readings then take.
QDateTime StoredDateTime(const QString& text);
// The day and time of day of a text in the stored form, without making a local date-time of them (long lists read
// thousands); false, leaving both alone, for any other text.
bool ReadStoredDateTime(const QString& text, QDate* date, QTime* time);
// A text in the stored form shown "mm/dd/yyyy hh:mm:ss AM/PM" straight from its digits, as FormatDateTime shows
// it; empty for any other text.
QString StoredDateTimeText(QStringView stored);
std::optional<QDateTime> ParseDateTime(const QString& text);
std::optional<QDate> ParseDate(const QString& text); // accepts date-and-time texts too; the time is dropped
std::optional<QTime> ParseTime(const QString& text); // "h:mm[:ss] [AM/PM]"

// ---- Amounts. ----

inline constexpr QStringView EntryAmountFormat = u"#####.##";        // entry grids
inline constexpr QStringView CaseRateAmountFormat = u"#,###";        // case-rate amounts
inline constexpr QStringView PostedAmountFormat = u"###,###,##0.00"; // lists of posted items

// A numeric picture of '#', '0', ',' and one '.', as the original Format() read it:
//   "#####.##":  12 -> "12."   12.5 -> "12.5"   12.345 -> "12.35"   0 -> "."   (the point always stays)
//   "#,###":     1234.5 -> "1,235"   0 -> ""   (no digit is forced, so zero prints nothing)
//   "###,###,##0.00": 0 -> "0.00"   1234567.891 -> "1,234,567.89"
// Halves round away from zero on the number's 15-digit decimal form; a value that rounds to zero has no sign.
QString FormatNumber(double value, QStringView pattern);
// A numeric text is formatted as its number; any other text (empty included) comes back unchanged.
QString FormatNumber(const QString& value, QStringView pattern);

// ---- Numeric conversions of the original platform. Halves go to the even neighbour. ----

double Round(double value, int digits = 0); // on the 15-digit decimal form, so Round(2.675, 2) is 2.68
qint16 CInt(double value);                  // throws Overflow outside -32768..32767
qint32 CLng(double value);                  // throws Overflow outside the 32-bit range
double CCur(double value);                  // four decimal places; throws Overflow beyond the currency range
double CDbl(const QString& value);          // throws TypeMismatch unless IsNumeric
qint16 CInt(const QString& value);
qint32 CLng(const QString& value);
double CCur(const QString& value);

// The leading number of a text: blanks, tabs and line breaks anywhere are skipped; a sign, digits, one point
// and an exponent are read up to the first other character; "&H" and "&O" prefixes read hexadecimal and octal.
// A text that does not begin with a number gives 0. "1,234" gives 1.
double Val(const QString& text);

// True for a trimmed text of an optional sign, digits (with thousands commas), a decimal point and an
// exponent, or an "&H"/"&O" number. Empty text is not numeric.
bool IsNumeric(const QString& text);

// Typed text taken literally inside a LIKE pattern: "\", "%", "_" and "[" are escaped with "\", for a statement
// that says ESCAPE '\'. (The hospital's server reads "[A-C]" as a range; the embedded database as the letters.)
QString EscapeLike(const QString& text);

// Removes leading and trailing blanks only; tabs and line breaks stay, as in the original Trim.
QString Trim(const QString& text);

// One field of a constant table of names, as texts: a caller that asks for them at every click keeps what this
// gives in a static of its own.
template <class Row, std::size_t N>
std::array<QString, N> LatinTexts(const Row (&rows)[N], const char* Row::*field) {
    std::array<QString, N> texts;
    for (std::size_t i = 0; i < N; ++i) texts[i] = QString::fromLatin1(rows[i].*field);
    return texts;
}

} // namespace text
