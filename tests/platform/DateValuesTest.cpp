// Dates reach a hospital's server as date values (or in a form no login setting reads otherwise), and weekdays are
// counted the same whatever day the server's week starts on.
#include "QuellmarTest.h"
#include "platform/db/EmbeddedDatabase.h"

#include <QDateTime>
#include <ctime>

namespace {

using DateValues = QuellmarTest;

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

// The server numbers the weekdays from its first day of the week (SET DATEFIRST, set by the login's language):
// @@DATEFIRST says which, and a statement that counts with it gives the same day under any setting.
// The server's dates know no time zone: on a station whose zone moves its clocks, an hour added on the night of the
// change, or the hours between two times across it, are the calendar's as the server counts them.
TEST_F(DateValues, DateArithmeticIsTheServersWhateverTheStationsZone) {
    // The zone is the process's: given back however the test ends.
    struct Zone {
        QByteArray before = qgetenv("TZ");
        Zone() {
            qputenv("TZ", "America/New_York");
            tzset();
        }
        ~Zone() {
            if (before.isNull()) qunsetenv("TZ");
            else qputenv("TZ", before);
            tzset();
        }
    } zone;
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
