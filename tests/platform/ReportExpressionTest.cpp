#include "platform/report/Error.h"
#include "platform/report/Expression.h"
#include "platform/text/Text.h"

#include <QHash>
#include <gtest/gtest.h>

using report::Expression;
using report::Template;

namespace {

// A posted charge as a detail row holds it: texts from the database, a real number, an integer and a null.
class ChargeRow : public report::Scope {
public:
    QVariant Name(const QString& n) const override {
        static const QHash<QString, QVariant> values = {
            {QStringLiteral("amount"), 1200.5},
            {QStringLiteral("qty"), qint64(3)},
            {QStringLiteral("item"), QStringLiteral("Oxygen")},
            {QStringLiteral("posted"), QStringLiteral("2026-12-11 14:40:00.000")},
            {QStringLiteral("discharged"), QVariant()},
            {QStringLiteral("showamounts"), false},
            {QStringLiteral("unit price"), QStringLiteral("400.17")},
        };
        const auto it = values.find(n);
        if (it == values.end()) throw report::Error(QStringLiteral("no field ") + n);
        return *it;
    }
    QVariant Total(report::Aggregate, const report::Node&, const QString&, const void*) override { return 42; }
};

QString Printed(const QString& text) {
    ChargeRow row;
    return Template::Parse(text).Render(row);
}

TEST(ReportExpression, TemplatesPrintWhatTheLayoutMeans) {
    const struct {
        const char* text;
        const char* printed;
    } cases[] = {
        {"{Amount * Qty:money}", "3,601.50"},
        {"{Qty + 2}", "5"},
        {"{'3,100.00' * 2:money}", "6,200.00"}, // an amount read back as printed
        {"{Qty / 2}", "1.5"},
        {"{-Qty * (1 + 1)}", "-6"},
        {"{Qty / 0}", "\u2013"}, // no division fault on a printed page: a rate without a value
        {"{Qty / 0:#0.0}% occupied", "\u2013 occupied"},
        {"{round(Qty * 100 / 0, 1):#,##0.0} %", "\u2013"},
        {"{[Unit Price] * Qty:#,##0.00}", "1,200.51"},
        {"{Item & ' x' & Qty}", "Oxygen x3"},
        {"{Item + ' (ICU)'}", "Oxygen (ICU)"},
        {"{'O''Brien'}", "O'Brien"},
        {"{Posted:date}", "12/11/2026"},
        {"{Posted:shorttime}", "02:40 PM"},
        {"{Posted:datetime}", "12/11/2026 02:40:00 PM"},
        {"{Posted:mmm d, yyyy}", "Dec 11, 2026"},
        {"{Posted + 1:date}", "12/12/2026"},
        {"{format(Amount, 'money')}", "1,200.50"},
        {"{if(ShowAmounts, Amount, 'hidden')}", "hidden"},
        {"{if(Amount > 1000 and Qty >= 3, 'high', 'low')}", "high"},
        {"{if(Amount < 1000 or not ShowAmounts, 'yes', 'no')}", "yes"},
        {"{Item = 'OXYGEN'}", "True"}, // the station compares names without regard to case
        {"{Item <> 'Gauze'}", "True"},
        {"{'10' < '9'}", "False"},        // numeric texts compare as numbers
        {"{Posted > '12/10/2026'}", "True"}, // dates as dates
        {"{isnull(Discharged)}", "True"},
        {"{isnull(Item)}", "False"},
        {"{coalesce(Discharged, 'still admitted')}", "still admitted"},
        {"{Discharged + 1}", ""},
        {"{upper(left(Item, 3)) & len(Item)}", "OXY6"},
        {"{plaintext(Item)}", "Oxygen"},
        {"{round(Amount / 7, 2)}", "171.5"},
        {"{datediff('12/01/2026', Posted)}", "10"},
        {"{sum(Amount)}", "42"},
        {"Page {{1}} of {{2}}", "Page {1} of {2}"},
        {"Entries on {Posted:date}: {Qty}", "Entries on 12/11/2026: 3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Printed(QString::fromUtf8(c.text)), QString::fromUtf8(c.printed)) << c.text;
}

TEST(ReportExpression, FaultsNameThePlace) {
    const struct {
        const char* text;
        const char* fragment;
    } cases[] = {
        {"Amount +", "ends too soon"},
        {"(Amount", "\")\" expected"},
        {"'open", "not closed"},
        {"nosuch(1)", "no function named nosuch"},
        {"if(1, 2)", "if takes 3 values"},
        {"Amount Qty", "unexpected"},
        {"sum()", "sum takes a value and a group"},
    };
    for (const auto& c : cases) {
        try {
            Expression::Parse(QString::fromUtf8(c.text));
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const report::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << c.text << ": " << e.what();
        }
    }
    EXPECT_THROW(Template::Parse(QStringLiteral("Total {Amount")), report::Error);
    EXPECT_THROW(Printed(QStringLiteral("{Amount:weird}")), report::Error);
    EXPECT_THROW(Printed(QStringLiteral("{Item * 2}")), report::Error);
}

// A date read from the database's own text prints as the same date read any other way, at every minute of a day,
// and the group key date() of it is that day.
TEST(ReportExpression, StoredDateTextsPrintAsTheStationPrintsDates) {
    const auto shortTime = Template::Parse(QStringLiteral("{When:shorttime}"));
    const auto date = Template::Parse(QStringLiteral("{When:date}"));
    const auto day = Expression::Parse(QStringLiteral("date(When)"));
    for (int minute = 0; minute < 24 * 60; ++minute) {
        const QDateTime when(QDate(2024, 2, 29), QTime(minute / 60, minute % 60, 7));
        for (const QVariant& value : {QVariant(when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))),
                                      QVariant(when.toString(QStringLiteral("yyyy-MM-dd HH:mm"))), QVariant(when)}) {
            struct Row : report::Scope {
                QVariant v;
                QVariant Name(const QString&) const override { return v; }
                QVariant Total(report::Aggregate, const report::Node&, const QString&, const void*) override { return {}; }
            } row;
            row.v = value;
            ASSERT_EQ(shortTime.Render(row), text::FormatShortTime(when)) << value.toString().toStdString();
            ASSERT_EQ(date.Render(row), QStringLiteral("02/29/2024"));
            ASSERT_EQ(day->Evaluate(row), QVariant(QDate(2024, 2, 29)));
        }
    }
    // Not a stored date: read as the station reads typed dates, or printed as it stands.
    EXPECT_EQ(report::FormatValue(QStringLiteral("03/12/2024 1:05 PM"), QStringLiteral("ShortTime")),
              QStringLiteral("01:05 PM"));
    EXPECT_EQ(report::FormatValue(QStringLiteral("2024-02-30 10:00"), QStringLiteral("date")),
              QStringLiteral("2024-02-30 10:00"));
    EXPECT_EQ(report::FormatValue(QVariant(), QStringLiteral("weird")), QString()); // nothing to print, no fault
}

// A rate kept as its fraction prints in hundredths under a percent picture; a rate without a value prints a dash.
TEST(ReportExpression, APercentPicturePrintsTheFractionInHundredths) {
    const struct {
        QVariant value;
        const char* format;
        const char* printed;
    } cases[] = {{0.0583, "#,##0.0 %", "5.8 %"}, {1.0, "0%", "100%"}, {QStringLiteral("0.25"), "#,##0.00 %", "25.00 %"},
                 {12.5, "#,##0.0 %", "1,250.0 %"}, {0.0, "#,##0.0 %", "0.0 %"}};
    for (const auto& c : cases)
        EXPECT_EQ(report::FormatValue(c.value, QString::fromLatin1(c.format)), QString::fromLatin1(c.printed)) << c.format;
    struct Row : report::Scope {
        QVariant Name(const QString& n) const override { return n == QLatin1String("beds") ? QVariant(0) : QVariant(3); }
        QVariant Total(report::Aggregate, const report::Node&, const QString&, const void*) override { return {}; }
    } row;
    EXPECT_EQ(Template::Parse(QStringLiteral("{Patients / Beds:#,##0.0 %}")).Render(row), QStringLiteral("\u2013"));
}

} // namespace
