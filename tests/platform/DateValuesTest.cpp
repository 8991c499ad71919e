// Dates reach a hospital's server as date values (or in a form no login setting reads otherwise), and weekdays are
// counted the same whatever day the server's week starts on.
#include "QuellmarTest.h"
#include "StationZone.h"
#include "platform/db/EmbeddedDatabase.h"
#include "platform/text/DateValue.h"

#include <QDateTime>
#include <optional>

namespace {

using DateValues = QuellmarTest;

// The station's zone moves its clocks an hour forward on 8 March 2026 at 02:00.
class DatesOnAStationWhoseClocksChange : public QuellmarTest {
protected:
    void SetUp() override {
        zone_.emplace(kClocksGoForward);
        QuellmarTest::SetUp();
    }
    void TearDown() override {
        QuellmarTest::TearDown();
        zone_.reset();
    }

private:
    std::optional<StationZone> zone_;
};

// A date written with slashes is read by the server by its login's date order: "03/04/2026" is the 4th of March
// under a US-English login and the 3rd of April under a British one. The embedded database reads none of them as
// a date, so a statement that sends one fails in the tests.
TEST_F(DateValues, ASlashedDateTextIsNotReadAsADate) {
    struct Case {
        const char* sql;
        const char* value;
    } cases[] = {
        {"SELECT CONVERT(datetime, ?) AS D", "03/04/2026"},
        {"SELECT CONVERT(datetime, ?) AS D", "2026/03/04"},
        {"SELECT DATEADD(day, 1, ?) AS D", "3/4/2026 10:15:00 AM"},
        {"SELECT DATEDIFF(day, ?, GETDATE()) AS D", "03/04/2026"},
        {"SELECT COUNT(*) AS D FROM STATION..tbStationLogs WHERE Transdate >= ?", "03/04/2026"},
        {"SELECT COUNT(*) AS D FROM STATION..tbStationLogs WHERE Transdate < ?", "2026/03/04"},
        {"SELECT COUNT(*) AS D FROM STATION..tbStationLogs WHERE Transdate BETWEEN ? AND GETDATE()", "03/04/2026"},
        {"SELECT COUNT(*) AS D FROM STATION..tbStationLogs WHERE Transdate BETWEEN GETDATE() AND ?", "03/04/2026"},
        {"SELECT COUNT(*) AS D FROM STATION..tbStationLogs WHERE ? <= Transdate", "03/04/2026 08:00:00 PM"},
    };
    for (const auto& c : cases) {
        try {
            Db().Open(QString::fromUtf8(c.sql), {QString::fromUtf8(c.value)});
            ADD_FAILURE() << "read as a date: " << c.sql << " with " << c.value;
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.Description().contains(QStringLiteral("date order"))) << e.Description().toStdString();
        }
    }
}

// A date value, or a text in a form every login reads alike, is taken; a slashed text compared for equality with a
// text column stays a text.
TEST_F(DateValues, DateValuesAndUnambiguousTextsAreTaken) {
    Db().Execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks) VALUES "
                                "('DV', '2026-03-04 09:00:00.000', '03/04/2026')"));
    const QString from = QStringLiteral("SELECT COUNT(*) AS N FROM STATION..tbStationLogs WHERE Idnum = 'DV' AND "
                                        "Transdate >= CONVERT(datetime, ?) AND Transdate < DATEADD(day, 1, ?)");
    for (const QVariant& day : {QVariant(QDate(2026, 3, 4)), QVariant(QDateTime(QDate(2026, 3, 4), QTime(0, 0))),
                                QVariant(QStringLiteral("20260304")), QVariant(QStringLiteral("2026-03-04T00:00:00"))})
        EXPECT_EQ(Db().Open(from, {day, day}).Fields(QStringLiteral("N")).Int(), 1) << day.toString().toStdString();
    EXPECT_EQ(Db().Open(QStringLiteral("SELECT COUNT(*) AS N FROM STATION..tbStationLogs WHERE Remarks = ?"),
                        {QStringLiteral("03/04/2026")})
                  .Fields(QStringLiteral("N"))
                  .Int(),
              1);
}

// The server's dates know no time zone: on a station whose zone moves its clocks, an hour added on the night of the
// change, or the hours between two times across it, are the calendar's as the server counts them.
TEST_F(DatesOnAStationWhoseClocksChange, DateArithmeticIsTheServers) {
    struct Case {
        const char* sql;
        const char* value;
        QVariant expected;
    } cases[] = {
        {"SELECT DATEADD(hour, 1, CONVERT(datetime, ?)) AS D", "2026-03-08 01:30:00.000", QStringLiteral("2026-03-08 02:30:00.000")},
        {"SELECT DATEADD(minute, 30, CONVERT(datetime, ?)) AS D", "2026-03-08 02:15:00.000", QStringLiteral("2026-03-08 02:45:00.000")},
        {"SELECT DATEDIFF(hour, ?, '2026-03-09T00:00:00') AS D", "2026-03-08 00:00:00.000", 24},
        {"SELECT DATEDIFF(second, ?, '2026-11-01T02:00:00') AS D", "2026-11-01 01:00:00.000", 3600},
    };
    for (const auto& c : cases) {
        const db::Recordset r = Db().Open(QString::fromUtf8(c.sql), {QString::fromUtf8(c.value)});
        EXPECT_EQ(r.Fields(0).Text(), c.expected.toString()) << c.sql << " with " << c.value;
    }
}

// A date and time the nurse typed inside the hour the clocks skip, or on a day whose midnight the zone skips, is
// bound as typed, stored as typed and read back as typed; so is the server's clock standing in that hour.
TEST_F(DatesOnAStationWhoseClocksChange, ATypedTimeInTheSkippedHourIsStoredAsTyped) {
    const std::optional<QDateTime> typed = text::ParseDateTime(QStringLiteral("03/08/2026 02:30:00 AM"));
    ASSERT_TRUE(typed && typed->isValid()) << "a time of the skipped hour typed is no date and time";
    EXPECT_EQ(text::FormatDateTime(*typed), QStringLiteral("03/08/2026 02:30:00 AM"));
    struct Case {
        const char* what;
        QVariant bound;
        const char* stored;
    } cases[] = {
        {"a typed text made a value", text::DateValue(QStringLiteral("03/08/2026 02:30:00 AM")), "2026-03-08 02:30:00.000"},
        {"a day and a time of day the boxes give", QDateTime(QDate(2026, 3, 8), QTime(2, 45)), "2026-03-08 02:45:00.000"},
    };
    for (const auto& c : cases) {
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbStationLogs WHERE Idnum = 'DST'"));
        Db().Execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks) VALUES ('DST', ?, ?)"),
                     {c.bound, QString::fromUtf8(c.what)});
        const db::Recordset r =
            Db().Open(QStringLiteral("SELECT Transdate FROM STATION..tbStationLogs WHERE Idnum = 'DST'"));
        ASSERT_EQ(r.RecordCount(), 1) << c.what;
        EXPECT_EQ(r.Fields(0).Text(), QString::fromUtf8(c.stored)) << c.what;
        EXPECT_EQ(text::FormatDateTime(r.Fields(0).DateTime()), text::StoredDateTimeText(QString::fromUtf8(c.stored)))
            << c.what;
    }
    // The server's clock in that hour (a server in another zone, or the tests' fixed clock) reads as it stands.
    db::clock::Fix(QDateTime(QDate(2026, 3, 8), QTime(2, 10)));
    const db::Recordset now = Db().Open(QStringLiteral("SELECT GETDATE() AS Tdate"));
    EXPECT_EQ(now.Fields(0).Text(), QStringLiteral("2026-03-08 02:10:00.000"));
    EXPECT_EQ(text::FormatDateTime(now.Fields(0).DateTime()), QStringLiteral("03/08/2026 02:10:00 AM"));
}

// A date the server's datetime cannot hold is refused in plain words before the statement runs: nothing is written.
TEST_F(DateValues, ADateTheServerCannotKeepIsRefusedPlainly) {
    for (const QVariant& day : {QVariant(QDate(1752, 12, 31)), QVariant(QDateTime(QDate(1600, 1, 1), QTime(8, 0)))}) {
        try {
            Db().Execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks) VALUES "
                                        "('OLD', ?, 'too old')"),
                         {day});
            ADD_FAILURE() << "stored: " << day.toString().toStdString();
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.Description().contains(QStringLiteral("keeps dates from 01/01/1753 to 12/31/9999")))
                << e.Description().toStdString();
        }
    }
    EXPECT_EQ(Db().Open(QStringLiteral("SELECT COUNT(*) AS N FROM STATION..tbStationLogs WHERE Idnum = 'OLD'"))
                  .Fields(0)
                  .Int(),
              0);
}

// The server numbers the weekdays from its first day of the week (SET DATEFIRST, set by the login's language):
// @@DATEFIRST says which, and a statement that counts with it gives the same day under any setting.
TEST_F(DateValues, TheWeekdayCountsFromTheServersFirstDay) {
    const QString sql = QStringLiteral("SELECT DATEPART(weekday, ?) AS W, @@DATEFIRST AS F, "
                                       "(DATEPART(weekday, ?) + @@DATEFIRST - 1) % 7 AS FromSunday");
    const QDate saturday(2026, 12, 12);
    struct Case {
        int dateFirst;
        int weekday;
    } cases[] = {{7, 7}, {1, 6}, {3, 4}};
    for (const auto& c : cases) {
        db::embedded::ScopedDateFirst setting(c.dateFirst);
        const db::Recordset rs = Db().Open(sql, {saturday, saturday});
        EXPECT_EQ(rs.Fields(QStringLiteral("W")).Int(), c.weekday) << c.dateFirst;
        EXPECT_EQ(rs.Fields(QStringLiteral("F")).Int(), c.dateFirst);
        EXPECT_EQ(rs.Fields(QStringLiteral("FromSunday")).Int(), 6) << c.dateFirst;
    }
    EXPECT_EQ(Db().Open(QStringLiteral("SELECT @@DATEFIRST AS F")).Fields(QStringLiteral("F")).Int(), 7);
}

} // namespace
