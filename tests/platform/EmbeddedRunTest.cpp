/*
 * Runs server-style SQL against the embedded database and checks the rows that come back, where
 * the dialect tests compare only text. The first fixture fills the station log with five rows of
 * known age, and its tests read back the Remarks column to see which rows a TOP let through. The
 * second group moves the test clock and reads it back through GETDATE(), so SQL and C++ code must
 * agree on the time.
 */
#include "QuellmarTest.h"

namespace {

// Statements run through the dialect step on the embedded database, with rows of our own in the station log.
class TopOnTheDatabase : public QuellmarTest {
protected:
    void SetUp() override {
        QuellmarTest::SetUp();
        // The tests compare complete result lists, so rows already in the log would make them
        // fail.
        Db().Execute(QStringLiteral("DELETE FROM STATION..tbStationLogs"));
        // Three rows for patient A (1 to 3 minutes old), two for B.
        for (const auto& [idnum, minutes] : {std::pair{"A", 1}, {"A", 2}, {"A", 3}, {"B", 4}, {"B", 5}})
            Db().Execute(QStringLiteral("INSERT INTO STATION..tbStationLogs (Idnum, Transdate, Remarks) VALUES (?, ?, ?)"),
                         {QString::fromLatin1(idnum), FixedNow().addSecs(-60 * minutes).toString(Qt::ISODate),
                          QStringLiteral("%1-%2").arg(QString::fromLatin1(idnum)).arg(minutes)});
    }
    // Keeps the rows in the order the query returned them, so the comparisons also check ORDER BY.
    QStringList Remarks(const QString& sql) {
        QStringList out;
        for (db::Recordset rs = Db().Open(sql); !rs.Eof(); rs.MoveNext()) out << rs.Fields("Remarks").Text();
        return out;
    }
};

// The newest row of the whole log is A-1, so B-4 can come out only if the inner WHERE and ORDER BY
// pick the time.
TEST_F(TopOnTheDatabase, SubqueryKeepsItsOwnLimit) {
    EXPECT_EQ(Remarks(QStringLiteral(
                  "SELECT Remarks FROM STATION..tbStationLogs WHERE Transdate = "
                  "(SELECT TOP 1 Transdate FROM STATION..tbStationLogs WHERE Idnum = 'B' ORDER BY Transdate DESC)")),
              QStringList{QStringLiteral("B-4")});
}

// A LIMIT written after "-- latest" would be part of the comment, and all five rows would come
// back.
TEST_F(TopOnTheDatabase, ClosingCommentDoesNotSwallowTheLimit) {
    EXPECT_EQ(Remarks(QStringLiteral("SELECT TOP 1 Remarks FROM STATION..tbStationLogs ORDER BY Transdate DESC -- latest")),
              QStringList{QStringLiteral("A-1")});
}

// A limit on the whole union would leave one row. Limited alone, the first member gives one row
// and the second gives both of B's, three in all.
TEST_F(TopOnTheDatabase, UnionMemberIsLimitedAloneAndTheUnionKeepsItsOtherRows) {
    EXPECT_EQ(Remarks(QStringLiteral("SELECT TOP 1 Remarks FROM STATION..tbStationLogs WHERE Idnum = 'A' "
                                     "UNION ALL SELECT Remarks FROM STATION..tbStationLogs WHERE Idnum = 'B' "
                                     "ORDER BY Remarks")),
              (QStringList{QStringLiteral("A-1"), QStringLiteral("B-4"), QStringLiteral("B-5")}));
}

using ServerClock = QuellmarTest;

TEST_F(ServerClock, MovesForwardByMinutesAndSeconds) {
    // Parses the clock's text with milliseconds. Any other format gives an invalid QDateTime,
    // which fails the comparisons.
    const auto server = [this] { return QDateTime::fromString(Scalar(QStringLiteral("SELECT GETDATE()")).toString(),
                                                      QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    };
    // Advances add up: 15 minutes, then 30 seconds, then 24 hours, each on top of the last.
    db::clock::Advance(15);
    EXPECT_EQ(server(), FixedNow().addSecs(15 * 60));
    db::clock::AdvanceSeconds(30);
    EXPECT_EQ(server(), FixedNow().addSecs(15 * 60 + 30));
    // Past midnight the date moves with it.
    db::clock::Advance(24 * 60);
    // The clock is now 24 h 15 min 30 s ahead. Counted in midnights passed, that is 1 for a
    // FixedNow() earlier than 23:44:30.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT DATEDIFF(day, ?, GETDATE())"), {FixedNow().toString(Qt::ISODate)}).toInt(), 1);
}

} // namespace
