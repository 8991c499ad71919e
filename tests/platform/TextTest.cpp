/*
 * Pins down how the text layer turns dates, times and numbers into shown text and back, with
 * tables of inputs and expected results. The date tests cover formatting and parsing apart and
 * then tie them together in a round trip, so a change to one side that the other does not follow
 * shows up. The number tests keep two kinds of rounding apart: pictures take a half up, while
 * Round and the whole-number conversions take it to the even neighbour. They also keep the strict
 * readers, which refuse text with anything left over, apart from Val, which takes the number a
 * text starts with.
 */
#include "platform/text/Text.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace text;

namespace {

// ---- Dates shown on the status bar, in grids and sent to the procedures ----

TEST(TextDates, FormatsUseTwoDigitFieldsAndTwelveHourClock) {
    // Each row gives one moment and its four shown forms. The rows at hours 0 and 12 hold the
    // traps of the twelve-hour clock: 00:00 is written 12:00 AM and 12:00 is written 12:00 PM, so
    // a plain "hour modulo 12" would print 00 for both.
    struct Case {
        QDateTime at;
        const char* date;
        const char* dateTime;
        const char* time;
        const char* shortTime;
    } cases[] = {
        {QDateTime(QDate(2024, 3, 5), QTime(0, 0, 0)), "03/05/2024", "03/05/2024 12:00:00 AM", "12:00:00 AM",
         "12:00 AM"},
        {QDateTime(QDate(2024, 3, 5), QTime(9, 7, 4)), "03/05/2024", "03/05/2024 09:07:04 AM", "09:07:04 AM",
         "09:07 AM"},
        {QDateTime(QDate(2024, 12, 31), QTime(12, 0, 59)), "12/31/2024", "12/31/2024 12:00:59 PM", "12:00:59 PM",
         "12:00 PM"},
        {QDateTime(QDate(1999, 1, 1), QTime(23, 59, 30)), "01/01/1999", "01/01/1999 11:59:30 PM", "11:59:30 PM",
         "11:59 PM"},
        // A year typed short stays four digits wide.
        {QDateTime(QDate(24, 7, 1), QTime(13, 5, 0)), "07/01/0024", "07/01/0024 01:05:00 PM", "01:05:00 PM",
         "01:05 PM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dateTime);
        EXPECT_EQ(FormatDate(c.at), c.date);
        // A day alone, or a day and a time passed apart, must give the same text as the two joined
        // in a QDateTime, so a caller may use whichever it holds.
        EXPECT_EQ(FormatDate(c.at.date()), c.date);
        EXPECT_EQ(FormatDateTime(c.at), c.dateTime);
        EXPECT_EQ(FormatDateTime(c.at.date(), c.at.time()), c.dateTime);
        EXPECT_EQ(FormatTime(c.at), c.time);
        EXPECT_EQ(FormatShortTime(c.at), c.shortTime);
    }
}

TEST(TextDates, MissingDateFormatsAsEmptyText) {
    // A patient not yet discharged has no discharge date: the box stays empty.
    EXPECT_EQ(FormatDate(QDateTime()), "");
    EXPECT_EQ(FormatDateTime(QDateTime()), "");
    // A null QTime is not midnight: midnight prints as 12:00 AM, while no time prints as nothing.
    EXPECT_EQ(FormatShortTime(QTime()), "");
}

// A text without a time of day means midnight, and an hour without AM or PM is read on the 24-hour
// clock, so 17:45:00 stays 17:45. Digits after the second are a decimal fraction, not a count of
// milliseconds: .5 is 500 ms and .123 is 123 ms.
TEST(TextDates, ParsesShownTextsAndDatabaseTexts) {
    struct Case {
        const char* text;
        QDateTime expected;
    } cases[] = {
        {"03/05/2024", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
        {"3/5/2024", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
        {"03/05/2024 12:00:00 AM", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
        {"03/05/2024 12:30:15 PM", QDateTime(QDate(2024, 3, 5), QTime(12, 30, 15))},
        {"03/05/2024 01:02:03 pm", QDateTime(QDate(2024, 3, 5), QTime(13, 2, 3))},
        {"03/05/2024 11:45 PM", QDateTime(QDate(2024, 3, 5), QTime(23, 45))},
        {"03/05/2024 17:45:00", QDateTime(QDate(2024, 3, 5), QTime(17, 45))},
        {"2024-03-05", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
        {"2024-03-05 14:07:09", QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))},
        {"2024-03-05 14:07:09.123", QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 123))},
        {"2024-03-05T14:07:09.5", QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 500))},
        {"2024/03/05", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
        {" 03/05/2024 ", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = ParseDateTime(c.text);
        // Asserted rather than expected, because the next line dereferences the optional; a text
        // that is not read ends the test here.
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, c.expected);
    }
}

// The stored form is yyyy-MM-dd, alone or followed by one blank and HH:mm:ss, with or without a
// three-digit fraction. It is narrower than what ParseDateTime takes: the T between day and time,
// a one-digit month and a leading blank are refused here and left to that function.
TEST(TextDates, StoredFormIsReadByPositionAndNothingElse) {
    QDate date;
    QTime time;
    ASSERT_TRUE(ReadStoredDateTime("2024-02-29 23:59:59.997", &date, &time));
    EXPECT_EQ(date, QDate(2024, 2, 29));
    EXPECT_EQ(time, QTime(23, 59, 59, 997));
    // The time still holds 23:59:59.997 from the reading above, so this shows that a day alone
    // sets the time to midnight and does not leave the old value standing.
    ASSERT_TRUE(ReadStoredDateTime("2024-03-05", &date, &time));
    EXPECT_EQ(date, QDate(2024, 3, 5));
    EXPECT_EQ(time, QTime(0, 0));
    // Any other text, or an impossible day or time, is left to the general readings.
    for (const char* text : {"", "2024-3-05", "2023-02-29", "2024-03-05 24:00:00", "2024-03-05T10:00:00",
                             " 2024-03-05", "03/05/2024", "2024-03-05 10:00:00.12"}) {
        SCOPED_TRACE(text);
        // Values that none of the texts contain, so any write to them shows. On failure both
        // outputs must stay as they were, even when the day was good and only the time was wrong,
        // as in "2024-03-05 24:00:00".
        QDate untouchedDate(2000, 1, 1);
        QTime untouchedTime(1, 2, 3);
        EXPECT_FALSE(ReadStoredDateTime(text, &untouchedDate, &untouchedTime));
        EXPECT_EQ(untouchedDate, QDate(2000, 1, 1));
        EXPECT_EQ(untouchedTime, QTime(1, 2, 3));
    }
}

TEST(TextDates, StoredFormIsShownAsFormatDateTimeShowsIt) {
    // Written straight from the digits, yet the same text as the day and time formatted.
    for (const char* stored : {"2024-02-29 23:59:59.997", "2024-03-05", "0001-01-01 00:00:00", "9999-12-31 12:00:00",
                               "2026-12-11 00:30:05", "2026-12-11 11:59:59", "2026-12-11 12:00:00.000",
                               "2025-07-04 13:14:15.016", "1987-10-26 09:08:07"}) {
        SCOPED_TRACE(stored);
        QDate date;
        QTime time;
        ASSERT_TRUE(ReadStoredDateTime(stored, &date, &time));
        // Two routes to the same text: one straight from the stored characters, the other through
        // QDate and QTime. A change to the format of FormatDateTime must be made in
        // StoredDateTimeText too, or grids and boxes fed by different routes would differ.
        EXPECT_EQ(StoredDateTimeText(QString::fromLatin1(stored)), FormatDateTime(date, time));
    }
    // A fixed expected text, since the comparison above would still pass if both routes went wrong
    // in the same way.
    EXPECT_EQ(StoredDateTimeText(u"2026-12-11 15:05:09"), QStringLiteral("12/11/2026 03:05:09 PM"));
    for (const char* text : {"", "2024-3-05", "2023-02-29", "2024-03-05 24:00:00", "2024-03-05T10:00:00",
                             " 2024-03-05", "03/05/2024", "2024-03-05 10:00:00.12", "0000-01-01"}) {
        SCOPED_TRACE(text);
        // Empty text is the sign that the input is not in the stored form. The year 0000 is among
        // the refused ones because QDate has no year zero.
        EXPECT_TRUE(StoredDateTimeText(QString::fromLatin1(text)).isEmpty());
    }
}

// Both functions refuse the same texts, so ParseDate gives no day when only the time is wrong, as
// in "2024-03-05 10:61". With AM or PM the hour must lie in 1 to 12, which rules out 13:00:00 PM
// and 00:10 AM, and a year of two digits is not guessed at.
TEST(TextDates, RejectsTextsThatAreNoDate) {
    for (const char* text : {"", "   ", "02/30/2024", "13/01/2024", "03/05/24", "03/05/2024 13:00:00 PM",
                             "03/05/2024 00:10 AM", "03/05/2024 24:00", "2024-03-05 10:61", "today", "03/05/2024x"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseDateTime(text).has_value());
        EXPECT_FALSE(ParseDate(text).has_value());
    }
}

// The time is cut off, not rounded: a moment just before midnight on February 29 stays on that day
// and does not become March 1.
TEST(TextDates, ParseDateDropsTheTimeOfDay) {
    EXPECT_EQ(ParseDate("02/29/2024 11:59:59 PM"), QDate(2024, 2, 29));
    EXPECT_EQ(ParseDate("2024-02-29 23:59:59.997"), QDate(2024, 2, 29));
}

TEST(TextDates, EveryFormattedDateTimeReadsBack) {
    // What the chart writes into a box must read back to the same moment when saved.
    const QDateTime start(QDate(2023, 12, 31), QTime(0, 0, 1));
    // 37 shares no factor with the 1440 minutes of a day, so the 117 moments tried have 117
    // different times of day. They run from December 31 over the end of the year to January 2. The
    // start has whole seconds, as the shown form has no place for a fraction.
    for (int minutes = 0; minutes < 24 * 60 * 3; minutes += 37) {
        const QDateTime at = start.addSecs(minutes * 60);
        EXPECT_EQ(ParseDateTime(FormatDateTime(at)), at) << FormatDateTime(at).toStdString();
    }
}

// Minutes are required, so "7 PM" is refused, and AM or PM cannot follow an hour of the 24-hour
// clock.
TEST(TextDates, ParsesTimesOfTheTimePickers) {
    EXPECT_EQ(ParseTime("12:00:00 AM"), QTime(0, 0));
    EXPECT_EQ(ParseTime("12:15 PM"), QTime(12, 15));
    EXPECT_EQ(ParseTime("07:30:20 PM"), QTime(19, 30, 20));
    EXPECT_EQ(ParseTime("19:30"), QTime(19, 30));
    EXPECT_FALSE(ParseTime("19:30 PM").has_value());
    EXPECT_FALSE(ParseTime("7 PM").has_value());
}

// ---- Amounts ----

struct FormatCase {
    double value;
    // A view that owns no text. The cases are built when the tests are registered and used later,
    // so it must point at text that lasts, such as a u"" literal; a temporary QString would be
    // gone by then.
    QStringView pattern;
    const char* expected;
};

class TextFormatNumber : public testing::TestWithParam<FormatCase> {};

TEST_P(TextFormatNumber, MatchesTheOriginalPicture) {
    const auto& c = GetParam();
    EXPECT_EQ(FormatNumber(c.value, c.pattern), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, TextFormatNumber,
    testing::Values(
        // Entry grids: the point always stays, trailing zero decimals go, zero prints a lone point.
        FormatCase{12, EntryAmountFormat, "12."}, FormatCase{12.5, EntryAmountFormat, "12.5"},
        FormatCase{12.345, EntryAmountFormat, "12.35"}, FormatCase{2.675, EntryAmountFormat, "2.68"},
        FormatCase{0.125, EntryAmountFormat, ".13"}, FormatCase{0, EntryAmountFormat, "."},
        FormatCase{0.004, EntryAmountFormat, "."}, FormatCase{123456.7, EntryAmountFormat, "123456.7"},
        FormatCase{-3.5, EntryAmountFormat, "-3.5"}, FormatCase{-0.001, EntryAmountFormat, "."},
        FormatCase{9.999, EntryAmountFormat, "10."},
        // Case-rate amounts: whole numbers with thousands separators; zero prints nothing.
        FormatCase{1234, CaseRateAmountFormat, "1,234"}, FormatCase{1234.5, CaseRateAmountFormat, "1,235"},
        FormatCase{0.5, CaseRateAmountFormat, "1"}, FormatCase{0.4, CaseRateAmountFormat, ""},
        FormatCase{0, CaseRateAmountFormat, ""}, FormatCase{999, CaseRateAmountFormat, "999"},
        FormatCase{1000000, CaseRateAmountFormat, "1,000,000"}, FormatCase{-28000, CaseRateAmountFormat, "-28,000"},
        // Posted items: always one whole digit and two decimals.
        FormatCase{0, PostedAmountFormat, "0.00"}, FormatCase{1234567.891, PostedAmountFormat, "1,234,567.89"},
        FormatCase{5, PostedAmountFormat, "5.00"}, FormatCase{-1500.5, PostedAmountFormat, "-1,500.50"},
        FormatCase{1.005, PostedAmountFormat, "1.01"}, FormatCase{0.994, PostedAmountFormat, "0.99"},
        FormatCase{1234567890.12, PostedAmountFormat, "1,234,567,890.12"},
        // The returns window's pictures.
        FormatCase{0, u"####.00", ".00"}, FormatCase{12, u"####.00", "12.00"}, FormatCase{0.5, u"###0.00", "0.50"},
        FormatCase{12, u"##########.##", "12."}));

// Text that reads as a number, blanks and thousands separators included, is formatted as that
// number: " 1,500.75 " is 1500.75 and rounds to 1,501. Other text comes back unchanged, so a cell
// may hold a remark in place of an amount.
TEST(TextFormatNumberText, FormatsNumericTextAndKeepsOtherText) {
    EXPECT_EQ(FormatNumber(QString("28000"), CaseRateAmountFormat), "28,000");
    EXPECT_EQ(FormatNumber(QString(" 1,500.75 "), CaseRateAmountFormat), "1,501");
    EXPECT_EQ(FormatNumber(QString("0"), CaseRateAmountFormat), "");
    EXPECT_EQ(FormatNumber(QString(""), CaseRateAmountFormat), "");
    EXPECT_EQ(FormatNumber(QString("No case rate."), CaseRateAmountFormat), "No case rate.");
}

// ---- Rounding of the original conversions ----

TEST(TextRounding, RoundSendsHalvesToTheEvenNeighbour) {
    struct Case {
        double value;
        int digits;
        double expected;
    } cases[] = {
        {0.5, 0, 0},         {1.5, 0, 2},      {2.5, 0, 2},      {-2.5, 0, -2},        {2.51, 0, 3},
        {0.125, 2, 0.12},    {0.135, 2, 0.14}, {2.675, 2, 2.68}, {1.005, 2, 1.0},      {-0.125, 2, -0.12},
        {123.456, 1, 123.5}, {0.00004, 4, 0},  {0.00005, 4, 0},  {0.00015, 4, 0.0002}, {99.5, 0, 100},
        {1e20, 2, 1e20},     {0, 3, 0},
    };
    // The expected values follow from scaling by a power of ten in binary first: 2.675 * 100 comes
    // out as 267.5 and goes to the even 268, but 1.005 * 100 comes out just below 100.5 and goes
    // to 100. FormatNumber gives 1.01 for the latter, so the two are not interchangeable.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " to " << c.digits);
        EXPECT_DOUBLE_EQ(Round(c.value, c.digits), c.expected);
    }
    EXPECT_THROW(Round(1.5, -1), std::invalid_argument);
}

TEST(TextConversions, CIntAndCLngRoundHalvesToEvenAndRefuseWhatDoesNotFit) {
    struct Case {
        double value;
        qint64 cint; // INT64_MIN: overflow
        qint64 clng;
    };
    // The range is checked after rounding, which makes the two ends differ: 32767.5 goes to the
    // even 32768 and overflows, while -32768.5 goes to the even -32768 and still fits. CInt holds
    // 16 bits and CLng 32, so INT64_MIN can never be a real result.
    const Case cases[] = {
        {2.5, 2, 2},
        {3.5, 4, 4},
        {-2.5, -2, -2},
        {-3.5, -4, -4},
        {2.4999, 2, 2},
        {32767.4, 32767, 32767},
        {32767.5, INT64_MIN, 32768},
        {-32768.5, -32768, -32768},
        {-32769, INT64_MIN, -32769},
        {2147483647.4, INT64_MIN, 2147483647},
        {2147483647.5, INT64_MIN, INT64_MIN},
        {-2147483648.5, INT64_MIN, -2147483648LL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::fixed << c.value);
        if (c.cint == INT64_MIN)
            EXPECT_THROW(CInt(c.value), Overflow);
        else
            EXPECT_EQ(CInt(c.value), c.cint);
        if (c.clng == INT64_MIN)
            EXPECT_THROW(CLng(c.value), Overflow);
        else
            EXPECT_EQ(CLng(c.value), c.clng);
    }
    // NaN compares false with every bound, so a check that only asks whether the value is too
    // small or too large would let it through.
    EXPECT_THROW(CInt(std::nan("")), Overflow);
    EXPECT_THROW(CLng(INFINITY), Overflow);
}

TEST(TextConversions, OverflowIsAStandardOverflowErrorNamedOverflow) {
    try {
        CInt(40000.0);
        FAIL() << "no error";
    } catch (const std::overflow_error& e) {
        EXPECT_STREQ(e.what(), "Overflow");
    }
}

// Halves go to the even fourth decimal: 1.23455 is 12345.5 ten-thousandths and becomes 12346,
// while 1.23445 is 12344.5 and becomes 12344.
TEST(TextConversions, CCurKeepsFourDecimalPlaces) {
    EXPECT_DOUBLE_EQ(CCur(1.23455), 1.2346);
    EXPECT_DOUBLE_EQ(CCur(1.23445), 1.2344);
    EXPECT_DOUBLE_EQ(CCur(-0.00005), 0);
    EXPECT_DOUBLE_EQ(CCur(QString("1,234.56789")), 1234.5679);
    EXPECT_THROW(CCur(1e16), Overflow);
}

// The whole text must be a number, unlike with Val, which reads "12abc" as 12. Text with no number
// raises TypeMismatch, a number too large for the type raises Overflow, and callers may catch the
// first as std::invalid_argument.
TEST(TextConversions, TextConversionsNeedANumericText) {
    EXPECT_EQ(CInt(QString(" 12.5 ")), 12);
    EXPECT_EQ(CInt(QString("13.5")), 14);
    EXPECT_EQ(CLng(QString("1,234,567")), 1234567);
    EXPECT_EQ(CInt(QString("&HFF")), 255);
    EXPECT_DOUBLE_EQ(CDbl(QString("1.5E3")), 1500);
    EXPECT_DOUBLE_EQ(CDbl(QString("-.25")), -0.25);
    for (const char* text : {"", " ", "12abc", "abc", "1.2.3", "--1"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(CDbl(QString(text)), TypeMismatch);
        EXPECT_THROW(CInt(QString(text)), std::invalid_argument);
    }
    EXPECT_THROW(CInt(QString("40000")), Overflow);
}

// ---- Reading numbers out of cells and boxes ----

TEST(TextVal, TakesTheLeadingNumber) {
    struct Case {
        const char* text;
        double expected;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"12", 12},
        {"12abc", 12},
        {"  12.5 mg", 12.5},
        {"1 2 3", 123},
        {"\t7\n", 7},
        {"-4.5", -4.5},
        {"+3", 3},
        {".5", 0.5},
        {"5.", 5},
        {"1,234", 1},
        {"1.2.3", 1.2},
        {"-", 0},
        {".", 0},
        {"1e3", 1000},
        {"1.5D2", 150},
        {"2e", 2},
        {"2e+", 2},
        {"3E-2x", 0.03},
        {"&HFF", 255},
        {"&hff0000", 16711680},
        {"&HFFFF", -1},
        {"&H8000", -32768},
        {"&H10000", 65536},
        {"&O17", 15},
        {"&H", 0},
        {"&HZZ", 0},
        {"120/80", 120},
        {"0012", 12},
        {"0000000000000000000000000000000000000000000000000000000000000000000000012.5", 12.5},
        {"7\xc2\xa0mg", 7},
        {"2.5e-3", 0.0025},
        {"-0.125", -0.125},
    };
    // Blanks inside the number are skipped ("1 2 3" is 123), but a comma ends it ("1,234" is 1).
    // An exponent without digits is dropped, so "2e" is 2. Hexadecimal values that fit 16 bits are
    // signed: &HFFFF is -1, while &H10000 is 65536.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(Val(c.text), c.expected);
    }
}

// Stricter than Val: blanks may surround the number but not split it, and an exponent or an &H
// prefix needs digits after it.
TEST(TextIsNumeric, AcceptsNumbersAsTyped) {
    for (const char* text :
         {"0", "12", " 12 ", "-12", "+12", "12.", ".5", "1,234.50", "1.5e3", "1.5E-3", "2D2", "&H1F", "&o17"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(IsNumeric(text));
    }
    for (const char* text :
         {"", "   ", ".", "-", "12a", "a12", "1.2.3", "1e", "e5", ",12", "1 2", "--1", "&H", "&HG1", "12-"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(IsNumeric(text));
    }
}

// Only the space character counts as a blank. Trimming stops at a tab or line break, which stays,
// unlike with QString::trimmed.
TEST(TextTrim, RemovesBlanksOnly) {
    EXPECT_EQ(Trim("  ab c  "), "ab c");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Trim("\tab\t"), "\tab\t");
    EXPECT_EQ(Trim(" \tab\n "), "\tab\n");
}

} // namespace
